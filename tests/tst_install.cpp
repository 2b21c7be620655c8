// An install into an empty prefix: the freedesktop layout, valid desktop files, and an
// installed clock that finds its cues when started from anywhere.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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

private:
    QString installed(const QString &path) const { return prefix.filePath(path); }
    QTemporaryDir prefix;
    // The metainfo a packager's build writes, with a website and published screenshots.
    QTemporaryDir packagerBuild;
    QString metainfoWithLinks;
};

void TestInstall::initTestCase()
{
    QVERIFY(prefix.isValid());
    QProcess install;
    install.start("cmake", {"--install", TOVIMAR_BUILD_DIR, "--prefix", prefix.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    QVERIFY(packagerBuild.isValid());
    metainfoWithLinks = packagerBuild.filePath("org.tovimar.Tovimar.metainfo.xml");
    QProcess configure;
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
    for (const char *path :
         {"bin/tovimar", "bin/tovimar-stardate", "share/applications/org.tovimar.Tovimar.desktop",
          "share/metainfo/org.tovimar.Tovimar.metainfo.xml",
          "share/icons/hicolor/48x48/apps/tovimar.png",
          "share/icons/hicolor/128x128/apps/tovimar.png",
          "share/icons/hicolor/256x256/apps/tovimar.png", "share/doc/tovimar/README.md",
          "share/doc/tovimar/LCARS.LICENSE.txt", "share/doc/tovimar/CorporateCondensed.LICENSE.txt",
          "share/doc/tovimar/CenturyGothic.LICENSE.txt", "share/tovimar/sounds/lcars-open.wav",
          "share/tovimar/sounds/tos-rocket-switch.wav", "share/tovimar/sounds/ent-save.wav",
          "share/doc/tovimar/copyright", TOVIMAR_PLUGIN_DIR "/tovimar-audio.so"})
        QTest::newRow(path) << QString(path);
}

void TestInstall::layout()
{
    QFETCH(QString, path);
    QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(path));
    if (path.startsWith("bin/"))
        QVERIFY(QFileInfo(installed(path)).isExecutable());
    if (path.contains("/icons/")) {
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
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + " is not installed"));
    QProcess check;
    check.start(tool, arguments);
    QVERIFY(check.waitForFinished(30000));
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
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("XDG_DATA_HOME", emptyData.path());
    env.insert("XDG_DATA_DIRS", emptyData.path());
    env.insert("QT_LOGGING_RULES", "tovimar.sound.debug=true");
    QProcess clock;
    clock.setProcessEnvironment(env);
    clock.setWorkingDirectory(elsewhere.path());
    clock.setProcessChannelMode(QProcess::MergedChannels);
    clock.start(installed("bin/tovimar"), {});
    QVERIFY(clock.waitForStarted());
    const QString expected = QStringLiteral("\"sounds/lcars-open.wav\" -> \"%1\"")
                                 .arg(installed("share/tovimar/sounds/lcars-open.wav"));
    const QString plugin = QStringLiteral("audio plugin loaded from %1")
                               .arg(QDir::cleanPath(installed(TOVIMAR_PLUGIN_DIR)));
    QString log;
    for (int i = 0; i < 100 && !(log.contains(expected) && log.contains(plugin)); ++i) {
        clock.waitForReadyRead(100);
        log += QString::fromLocal8Bit(clock.readAll());
    }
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
    QCOMPARE(converter.readAllStandardOutput(), QByteArray("-34312.45714 -1\n"));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
