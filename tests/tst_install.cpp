// An install into an empty prefix: the freedesktop layout, valid desktop files, and an
// installed clock that finds its cues when started from anywhere.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Qt Test calls initTestCase first and skips the other slots if it fails, then runs them in
// declaration order. A slot ending in _data fills the table that its partner reads with QFETCH,
// one run per row. The whole class shares the one install that initTestCase makes, so a test that
// changed files under the prefix would disturb the ones after it.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void desktopFilesValidate_data();
    void desktopFilesValidate();
    void metainfoNamesLicencesAndDeveloper_data();
    void metainfoNamesLicencesAndDeveloper();
    void installedClockFindsItsCues();
    void installedConverterRuns();
    void manualPagesRenderWithoutWarnings_data();
    void manualPagesRenderWithoutWarnings();
    void completionFoundAndCompletes_data();
    void completionFoundAndCompletes();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void headlessRunEndsWithoutAnError();
    // Last: it removes what the others use.
    void readmesUninstallRemovesEveryFile();

private:
    // QTemporaryDir::filePath takes relative names only and gives an empty string for an absolute
    // one, so each path passed here, TOVIMAR_PLUGIN_DIR among them, must be relative to the
    // prefix.
    QString installed(const QString &path) const { return prefix.filePath(path); }
    QTemporaryDir prefix;
    // The metainfo a packager's build writes, with a website and published screenshots.
    QTemporaryDir packagerBuild;
    // Set in initTestCase and read by the _data slots, which works because Qt Test calls those
    // only after initTestCase has run.
    QString metainfoWithLinks;
};

void TestInstall::initTestCase()
{
    QVERIFY(prefix.isValid());
    QProcess install;
    // Replays the install rules of a tree that is already built. --prefix overrides the configured
    // prefix, and cmake writes install_manifest.txt into the build folder, the list that the
    // uninstall test works from.
    install.start("cmake", {"--install", TOVIMAR_BUILD_DIR, "--prefix", prefix.path()});
    // False on a timeout and also when cmake could not be started, so both end the run here. The
    // minute replaces QProcess's default of 30 seconds.
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    QVERIFY(packagerBuild.isValid());
    metainfoWithLinks = packagerBuild.filePath("org.tovimar.Tovimar.metainfo.xml");
    QProcess configure;
    // In script mode cmake sees only the -D values that come before -P, so -P and the script stay
    // last. No shell stands between, so the & in the website address arrives as it is; it is there
    // to show that the script escapes it for XML.
    configure.start("cmake",
                    {"-DIN=" TOVIMAR_SOURCE_DIR "/data/org.tovimar.Tovimar.metainfo.xml.in",
                     "-DOUT=" + metainfoWithLinks, "-DVERSION=1.0", "-DDATE=2026-12-15",
                     "-DWEBSITE_URL=https://example.org/tovimar?page=1&lang=en",
                     "-DFEEDBACK_URL=https://example.org/tovimar/issues",
                     "-DSCREENSHOTS_URL=https://example.org/tovimar/screenshots", "-P",
                     TOVIMAR_SOURCE_DIR "/cmake/TovimarMetainfo.cmake"});
    QVERIFY(configure.waitForFinished(60000));
    QVERIFY2(configure.exitCode() == 0, configure.readAllStandardError().constData());
}

void TestInstall::layout_data()
{
    QTest::addColumn<QString>("path");
    // Each path is both the row's name and its data. TOVIMAR_PLUGIN_DIR is joined to the file name
    // by the preprocessor, so it has to be a string literal.
    for (const char *path :
         {"bin/tovimar", "bin/tovimar-stardate", "share/applications/org.tovimar.Tovimar.desktop",
          "share/metainfo/org.tovimar.Tovimar.metainfo.xml",
          "share/icons/hicolor/48x48/apps/tovimar.png",
          "share/icons/hicolor/128x128/apps/tovimar.png",
          "share/icons/hicolor/256x256/apps/tovimar.png", "share/doc/tovimar/README.md",
          "share/doc/tovimar/LCARS.LICENSE.txt", "share/doc/tovimar/CorporateCondensed.LICENSE.txt",
          "share/doc/tovimar/CenturyGothic.LICENSE.txt", "share/tovimar/sounds/lcars-open.wav",
          "share/tovimar/sounds/tos-rocket-switch.wav", "share/tovimar/sounds/ent-save.wav",
          "share/doc/tovimar/copyright", TOVIMAR_PLUGIN_DIR "/tovimar-audio.so",
          "share/man/man1/tovimar.1.gz", "share/man/man1/tovimar-stardate.1.gz",
          "share/bash-completion/completions/tovimar-stardate"})
        QTest::newRow(path) << QString(path);
}

void TestInstall::layout()
{
    QFETCH(QString, path);
    // isFile is false for a missing path and for a folder alike.
    QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(path));
    if (path.startsWith("bin/"))
        QVERIFY(QFileInfo(installed(path)).isExecutable());
    if (path.contains("/icons/")) {
        // The folder name tells the size the picture must have: in
        // share/icons/hicolor/48x48/apps/tovimar.png section 3 is "48x48", and the part before the
        // x gives 48. An image that cannot be read has size 0x0 and fails the comparison too.
        const int size = path.section('/', 3, 3).section('x', 0, 0).toInt();
        QCOMPARE(QImage(installed(path)).size(), QSize(size, size));
    }
}

void TestInstall::desktopFilesValidate_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry")
        << "desktop-file-validate"
        << QStringList{installed("share/applications/org.tovimar.Tovimar.desktop")};
    // --no-net keeps appstreamcli from fetching the addresses in the file, so the result does not
    // depend on a network and the example.org links need not exist.
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList{
                                     "validate", "--no-net",
                                     installed("share/metainfo/org.tovimar.Tovimar.metainfo.xml")};
    QTest::newRow("metainfo with a website and screenshots")
        << "appstreamcli" << QStringList{"validate", "--no-net", metainfoWithLinks};
}

void TestInstall::desktopFilesValidate()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    // A validator missing from PATH skips its own row only; the rows for the other tool still run.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + " is not installed"));
    QProcess check;
    check.start(tool, arguments);
    QVERIFY(check.waitForFinished(30000));
    // Both channels go into the message, so the findings show up whichever one the tool writes
    // them to.
    QVERIFY2(check.exitCode() == 0,
             (check.readAllStandardOutput() + check.readAllStandardError()).constData());
}

void TestInstall::metainfoNamesLicencesAndDeveloper_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    const QStringList always{"<project_license>GPL-3.0-or-later</project_license>",
                             "<metadata_license>CC0-1.0</metadata_license>",
                             "<developer_name>The Tovimar Developers</developer_name>"};
    QTest::newRow("installed") << installed("share/metainfo/org.tovimar.Tovimar.metainfo.xml")
                               << always;
    // The & passed in initTestCase must come out as &amp;, and the screenshot names must follow
    // the base address after one slash.
    QTest::newRow("with links")
        << metainfoWithLinks
        << always +
               QStringList{
                   "<url type=\"homepage\">https://example.org/tovimar?page=1&amp;lang=en</url>",
                   "<url type=\"bugtracker\">https://example.org/tovimar/issues</url>",
                   "<image>https://example.org/tovimar/screenshots/lcars-small-st.png</image>",
                   "<image>https://example.org/tovimar/screenshots/full-ent-1920x1080.png</image>"};
}

void TestInstall::metainfoNamesLicencesAndDeveloper()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    QFile metainfo(file);
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(metainfo.readAll());
    // A plain substring search, not an XML parse: an element broken over two lines or indented
    // inside would fail here though it means the same.
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line));
}

// Started from an empty folder, as a desktop menu would, the clock plays its opening cue
// from the installed data folder, through the installed audio plugin.
void TestInstall::installedClockFindsItsCues()
{
    QTemporaryDir elsewhere, config, emptyData;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // With an empty config folder the user's saved settings cannot choose another look, and with
    // it another opening cue.
    env.insert("XDG_CONFIG_HOME", config.path());
    // Both data variables point to an empty folder, so sounds from a system-wide install cannot
    // stand in for the installed ones.
    env.insert("XDG_DATA_HOME", emptyData.path());
    env.insert("XDG_DATA_DIRS", emptyData.path());
    // Turns on the debug messages of the sound category, which are what the loop below searches
    // for.
    env.insert("QT_LOGGING_RULES", "tovimar.sound.debug=true");
    QProcess clock;
    clock.setProcessEnvironment(env);
    clock.setWorkingDirectory(elsewhere.path());
    clock.setProcessChannelMode(QProcess::MergedChannels);
    clock.start(installed("bin/tovimar"), {});
    QVERIFY(clock.waitForStarted());
    // The quotation marks are part of the logged line, so they belong in the expected text.
    const QString expected = QStringLiteral("\"sounds/lcars-open.wav\" -> \"%1\"")
                                 .arg(installed("share/tovimar/sounds/lcars-open.wav"));
    // cleanPath resolves any ".." and doubled slashes, as the log is searched for the path in that
    // form.
    const QString plugin = QStringLiteral("audio plugin loaded from %1")
                               .arg(QDir::cleanPath(installed(TOVIMAR_PLUGIN_DIR)));
    QString log;
    // Waits at most 100 times 100 ms, about 10 seconds, and stops as soon as both lines are in.
    // The output is gathered in one string because a line may arrive in pieces.
    for (int i = 0; i < 100 && !(log.contains(expected) && log.contains(plugin)); ++i) {
        clock.waitForReadyRead(100);
        log += QString::fromLocal8Bit(clock.readAll());
    }
    // The clock has no reason to end by itself. It is stopped before the checks, since a failing
    // QVERIFY2 returns at once and would leave it running.
    clock.kill();
    clock.waitForFinished();
    QVERIFY2(log.contains(expected), qPrintable(log));
    QVERIFY2(log.contains(plugin), qPrintable(log));
}

void TestInstall::installedConverterRuns()
{
    QProcess converter;
    converter.start(installed("bin/tovimar-stardate"), {"from-earth", "2024-01-01T00:00:00Z"});
    QVERIFY(converter.waitForFinished());
    // Compared byte for byte: the first number with five decimals, one space, the second number
    // and a newline.
    QCOMPARE(converter.readAllStandardOutput(), QByteArray("-34312.45714 -1\n"));
}

void TestInstall::manualPagesRenderWithoutWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("tovimar(1)") << "tovimar";
    QTest::newRow("tovimar-stardate(1)") << "tovimar-stardate";
}

// man finds each page under the prefix and renders it without a warning; each says what a
// manual page says.
void TestInstall::manualPagesRenderWithoutWarnings()
{
    QFETCH(QString, page);
    if (QStandardPaths::findExecutable("man").isEmpty())
        QSKIP("man (Debian package man-db) is not installed");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A MANPATH with no colon at either end replaces man's search path, so a page of the same name
    // installed on the system is not found instead.
    env.insert("MANPATH", installed("share/man"));
    env.insert("MANWIDTH", "80");
    QProcess where;
    where.setProcessEnvironment(env);
    where.start("man", {"-w", page});
    // With -w man prints where the page lies instead of showing it, which proves that the lookup
    // by name ends in this prefix.
    QVERIFY(where.waitForFinished());
    const QString file = installed("share/man/man1/" + page + ".1.gz");
    QCOMPARE(QString::fromLocal8Bit(where.readAllStandardOutput()).trimmed(), file);

    QProcess man;
    man.setProcessEnvironment(env);
    // --warnings makes the formatter report its complaints on standard error and -l reads the
    // given file without a search. Standard error must then be empty, so a message about anything
    // else fails the test as well.
    man.start("man", {"--warnings", "-l", file});
    QVERIFY(man.waitForFinished());
    QCOMPARE(man.readAllStandardError(), QByteArray());
    QCOMPARE(man.exitCode(), 0);
    const QString text = QString::fromUtf8(man.readAllStandardOutput());
    for (const char *section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES",
          "EXAMPLES", "SEE ALSO", "--help", "--version"})
        QVERIFY2(text.contains(QLatin1String(section)), section);
}

void TestInstall::completionFoundAndCompletes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("completions");
    // A blank at the end of the line means that a new word begins, so the reply lists what may
    // stand there; without it the last word is completed. Several completions are joined by
    // blanks.
    QTest::newRow("a command") << "tovimar-stardate "
                               << "from-earth to-earth";
    QTest::newRow("an option") << "tovimar-stardate --p"
                               << "--precision";
    QTest::newRow("the precision") << "tovimar-stardate -p "
                                   << "0 1 2 3 4 5";
    QTest::newRow("after the command, values") << "tovimar-stardate to-earth "
                                               << "";
}

// bash-completion loads the installed completion by the command's name from the prefix's
// data folder, as it does from /usr/share or ~/.local/share.
void TestInstall::completionFoundAndCompletes()
{
    QFETCH(QString, line);
    QFETCH(QString, completions);
    const QString loader = "/usr/share/bash-completion/bash_completion";
    if (!QFileInfo::exists(loader))
        QSKIP("bash-completion is not installed");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_DIRS", installed("share"));
    // Passed through the environment and not pasted into the script, so the line needs no quoting
    // and keeps its last blank.
    env.insert("LINE", line);
    QProcess bash;
    bash.setProcessEnvironment(env);
    // The script does by hand what the shell does on Tab. It loads the completion, exiting with 3
    // if that fails, and sets the COMP variables with the cursor at the end. read drops a last
    // blank, so an empty word is added: "tovimar-stardate " gives two words and COMP_CWORD 1. The
    // function's name is then cut out of what complete -p prints, after -F, and called; it leaves
    // its answer in COMPREPLY.
    bash.start("bash", {"-c", "source " + loader + R"(
        __load_completion tovimar-stardate || exit 3
        COMP_LINE=$LINE COMP_POINT=${#LINE}
        read -ra COMP_WORDS <<<"$LINE"
        [[ $LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        function=$(complete -p tovimar-stardate)
        function=${function#*-F }
        ${function%% *}
        echo "${COMPREPLY[*]}")"});
    QVERIFY(bash.waitForFinished());
    QVERIFY2(bash.exitCode() == 0, bash.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), completions);
}

void TestInstall::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // what standard output starts with
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: tovimar [Qt options]\n";
    // -h has to be found behind an option that takes a value, and before the xcb platform starts,
    // which could not connect here.
    QTest::newRow("-h among Qt's options")
        << QStringList{"-platform", "xcb", "-h"} << 0 << "Usage: tovimar [Qt options]\n";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "tovimar 1.0\n";
    // Any other argument changes nothing: without a display the clock says so.
    QTest::newRow("--helpme") << QStringList{"--helpme"} << 1 << "";
}

// In a terminal with no display at all, as a new user first tries the program.
void TestInstall::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QTemporaryDir runtime, config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as offscreen, inherited from the test run, would let
    // the clock start without a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    // With WAYLAND_DISPLAY unset a Wayland client still tries wayland-0 in the runtime folder, so
    // that folder has to be an empty one.
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", config.path());
    QProcess clock;
    clock.setProcessEnvironment(env);
    clock.start(installed("bin/tovimar"), arguments);
    QVERIFY(clock.waitForFinished(20000));
    const QString printed = QString::fromUtf8(clock.readAllStandardOutput());
    const QString err = QString::fromUtf8(clock.readAllStandardError());
    QCOMPARE(clock.exitCode(), status);
    // Only the start is compared, so the rest of the help text is free to change. An empty
    // expected text matches any output.
    QCOMPARE(printed.left(out.size()), out);
    if (status == 0)
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.contains("display"), qPrintable(err));
}

// The start command on a machine without a display: the clock on a virtual X server, a
// screenshot, and an end that reports nothing broken.
void TestInstall::headlessRunEndsWithoutAnError()
{
    for (const char *tool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
    QTemporaryDir scratch, config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Takes the desktop's own display out of the environment, so that the clock cannot open there.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("XDG_CONFIG_HOME", config.path());
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    const QString screenshot = scratch.filePath("screen.png");
    run.start("bash",
              {TOVIMAR_SOURCE_DIR "/tools/headless-run.sh", installed("bin/tovimar"), screenshot});
    QVERIFY(run.waitForFinished(60000));
    const QString printed = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitCode() == 0, qPrintable(printed));
    // A message that names X11 fails the test even when the script ends with status 0.
    QVERIFY2(!printed.contains("X11"), qPrintable(printed));
    QCOMPARE(QImage(screenshot).size(), QSize(1920, 1080));
}

// The README's way to remove an install: every file the install made is gone, only empty
// folders stay.
void TestInstall::readmesUninstallRemovesEveryFile()
{
    QFile readme(TOVIMAR_SOURCE_DIR "/README.md");
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The command is taken from the README itself, as a line of its own that starts with xargs and
    // ends in the manifest's name, so text and test cannot drift apart.
    const QRegularExpressionMatch command =
        QRegularExpression("\n(xargs [^\n]*build/install_manifest.txt)\n").match(text);
    QVERIFY2(command.hasMatch(), "the README says how to uninstall");
    // Without this check an install that had already gone would pass as a clean uninstall.
    QVERIFY(QFileInfo::exists(installed("bin/tovimar")));
    QProcess uninstall;
    // The README's command names build/ relative to the folder above it. The test runs it from the
    // real build folder's parent and puts in that folder's name: for a build in /x/out it reads
    // out/install_manifest.txt. The manifest must still be the one from initTestCase, as another
    // install from the same build tree would overwrite it.
    uninstall.setWorkingDirectory(TOVIMAR_BUILD_DIR "/..");
    uninstall.start("sh", {"-c", command.captured(1).replace(
                                     "build/", QFileInfo(TOVIMAR_BUILD_DIR).fileName() + '/')});
    QVERIFY(uninstall.waitForFinished());
    QCOMPARE(uninstall.exitCode(), 0);
    // Hidden and System let dot files and broken links count as left over; folders are not listed,
    // so empty ones may stay.
    QDirIterator left(prefix.path(), QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    QVERIFY2(!left.hasNext(), qPrintable(left.hasNext() ? left.next() : QString()));
}

// A QCoreApplication is enough, because the programs under test run as processes of their own, so
// the test itself needs no display.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
