// The Debian package of this build: packed by CPack as tools/package.sh packs it, unpacked
// into an empty folder with dpkg-deb, and the clock and the converter run from there.
#include "e2e/xsession.h"

#include <QDir>
#include <QFileInfo>

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileName();
    void dependenciesFoundInTheBinaries_data();
    void dependenciesFoundInTheBinaries();
    void contents_data();
    void contents();
    void unpackedClockShowsItsWindowAndPlaysThroughItsPlugin();
    void unpackedConverterRuns();
    void noBuildFolderInTheBinaries_data();
    void noBuildFolderInTheBinaries();
    void lintianFindsNothingToWarnAbout();

private:
    static QPair<int, QByteArray> run(const QString &program, const QStringList &arguments,
                                      int ms = 30000)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(ms))
            return {-1, process.readAllStandardError()};
        return {process.exitCode(),
                process.readAllStandardOutput() +
                    (process.exitCode() ? process.readAllStandardError() : QByteArray())};
    }
    QString unpacked(const QString &path) const { return root.filePath("usr/" + path); }
    QString field(const char *name) const
    {
        return QString::fromUtf8(run("dpkg-deb", {"--field", package, name}).second.trimmed());
    }

    QTemporaryDir work;
    QDir root;
    QString package;
    QString architecture;
};

void TestPackage::initTestCase()
{
    // CPack finds the binaries to give dpkg-shlibdeps with file.
    for (const char *tool : {"dpkg-deb", "dpkg-shlibdeps", "file"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (tools/setup.sh)").arg(tool)));
    }
    QVERIFY(work.isValid());
    const auto packed = run(TOVIMAR_CPACK,
                            {"-G", "DEB", "--config", TOVIMAR_BUILD_DIR "/CPackConfig.cmake", "-B",
                             work.filePath("out")},
                            300000);
    QVERIFY2(packed.first == 0, packed.second.constData());
    const QStringList debs = QDir(work.filePath("out")).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    package = work.filePath("out/" + debs.first());
    architecture = QString::fromUtf8(run("dpkg", {"--print-architecture"}).second.trimmed());
    root.setPath(work.filePath("root"));
    const auto extracted = run("dpkg-deb", {"-x", package, root.path()});
    QVERIFY2(extracted.first == 0, extracted.second.constData());
}

void TestPackage::fileName()
{
    QCOMPARE(QFileInfo(package).fileName(),
             QStringLiteral("tovimar_%1_%2.deb").arg(TOVIMAR_VERSION, architecture));
    QCOMPARE(field("Package"), QStringLiteral("tovimar"));
    QCOMPARE(field("Version"), QStringLiteral(TOVIMAR_VERSION));
    // Someone to answer for it, not a placeholder.
    const QString maintainer = field("Maintainer");
    QVERIFY2(
        QRegularExpression("^[^<>]+ <[^@<>]+@[^@<>]+\\.[a-z]+>$").match(maintainer).hasMatch() &&
            !maintainer.contains(QRegularExpression("localhost|\\.invalid>|example\\.")),
        qPrintable(maintainer));
}

void TestPackage::dependenciesFoundInTheBinaries_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("package");
    QTest::newRow("the window") << "Depends"
                                << "libqt6widgets6";
    QTest::newRow("the fonts") << "Depends"
                               << "libfontconfig1";
    QTest::newRow("the audio plugin") << "Depends"
                                      << "libqt6multimedia6";
    QTest::newRow("a sound server") << "Recommends"
                                    << "pulseaudio";
    // Named wherever the clock says a Wayland session needs it.
    QTest::newRow("the Wayland plugin") << "Recommends"
                                        << "qt6-wayland";
}

void TestPackage::dependenciesFoundInTheBinaries()
{
    QFETCH(QString, field);
    QFETCH(QString, package);
    const QString value = this->field(field.toLatin1().constData());
    QVERIFY2(QRegularExpression("(^|[ ,|])" + QRegularExpression::escape(package) + "( |,|$)")
                 .match(value)
                 .hasMatch(),
             qPrintable(field + ": " + value));
}

void TestPackage::contents_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         {"bin/tovimar", "bin/tovimar-stardate", TOVIMAR_PLUGIN_DIR "/tovimar-audio.so",
          "share/tovimar/sounds/lcars-open.wav", "share/tovimar/sounds/ent-save.wav",
          "share/applications/org.tovimar.Tovimar.desktop",
          "share/metainfo/org.tovimar.Tovimar.metainfo.xml",
          "share/icons/hicolor/48x48/apps/tovimar.png", "share/doc/tovimar/copyright",
          "share/doc/tovimar/changelog.gz", "share/doc/tovimar/README.md",
          "share/man/man1/tovimar.1.gz", "share/man/man1/tovimar-stardate.1.gz",
          "share/bash-completion/completions/tovimar-stardate"})
        QTest::newRow(path) << QString(path);
}

void TestPackage::contents()
{
    QFETCH(QString, path);
    QVERIFY2(QFileInfo(unpacked(path)).isFile(), qPrintable(path));
}

// Started from the unpacked tree on a display of its own, the clock maps its window and
// plays its opening cue through the plugin of that tree, not the build's.
void TestPackage::unpackedClockShowsItsWindowAndPlaysThroughItsPlugin()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to run the unpacked clock");
    XSession x;
    QVERIFY(x.ready());
    QTemporaryDir emptyData;
    x.setClockEnvironment("XDG_DATA_HOME", emptyData.path());
    x.setClockEnvironment("XDG_DATA_DIRS", emptyData.path());
    x.setClockEnvironment("QT_LOGGING_RULES", "tovimar.sound.debug=true");
    QVERIFY(!x.startClock(unpacked("bin/tovimar")).isEmpty());
    const QString plugin = QStringLiteral("audio plugin loaded from %1")
                               .arg(QDir::cleanPath(unpacked(TOVIMAR_PLUGIN_DIR)));
    const QString cue = QStringLiteral("\"sounds/lcars-open.wav\" -> \"%1\"")
                            .arg(unpacked("share/tovimar/sounds/lcars-open.wav"));
    QString log;
    for (int i = 0; i < 100 && !(log.contains(plugin) && log.contains(cue)); ++i) {
        QTest::qWait(100);
        log += QString::fromLocal8Bit(x.readClockOutput());
    }
    QVERIFY2(log.contains(plugin), qPrintable(log));
    QVERIFY2(log.contains(cue), qPrintable(log));
}

void TestPackage::unpackedConverterRuns()
{
    const auto converted =
        run(unpacked("bin/tovimar-stardate"), {"from-earth", "2024-01-01T00:00:00Z"});
    QCOMPARE(converted.first, 0);
    QCOMPARE(converted.second, QByteArray("-34312.45714 -1\n"));
}

void TestPackage::noBuildFolderInTheBinaries_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         {"bin/tovimar", "bin/tovimar-stardate", TOVIMAR_PLUGIN_DIR "/tovimar-audio.so"})
        QTest::newRow(path) << QString(path);
}

// What a package holds does not depend on the folders it was built in.
void TestPackage::noBuildFolderInTheBinaries()
{
    QFETCH(QString, path);
#ifdef TOVIMAR_SANITIZED
    // The sanitizers record every source file as the compiler was given it, to name it in
    // their reports; no prefix map reaches those names, and such a build is never shipped.
    QSKIP("the sanitizers keep the source paths for their reports");
#endif
    const auto strings = run("strings", {"-a", unpacked(path)});
    QCOMPARE(strings.first, 0);
    for (const char *folder : {TOVIMAR_BUILD_DIR, TOVIMAR_SOURCE_DIR})
        QVERIFY2(!strings.second.contains(folder), folder);
}

// The Debian archive's checks: no error and no warning. This build keeps the audio plugin
// under lib/ (tools/package.sh, under lib/<architecture>/), for which CPack adds ldconfig
// calls that the package itself does not get.
void TestPackage::lintianFindsNothingToWarnAbout()
{
    if (QStandardPaths::findExecutable("lintian").isEmpty())
        QSKIP("lintian is not installed (tools/setup.sh)");
    const auto checked = run(
        "lintian",
        {"--fail-on", "error,warning", "--suppress-tags", "maintscript-calls-ldconfig", package},
        300000);
    QVERIFY2(checked.first == 0, checked.second.constData());
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
