// Settings files that other programs, crashes and people have damaged: the window still
// opens, each damaged key falls back, each intact key keeps its value, loading writes
// nothing, exit writes only its own keys, and a refused write is reported.
#include "mainwidgetprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <limits>
#include <unistd.h>

namespace {

// How the settings file is laid out on disk. The tests run as root in CI, where file
// permissions do not stop anything, so the stores that refuse every user are a folder
// where the file should be and a file where its folder should be.
enum class Store
{
    File,
    FolderAsFile,
    FileAsFolder,
    UnreadableFile
};

// Random bytes with no '=', so no line of them reads as a key. Line garbage also leaves
// out what continues a line onto the next (a quote, a backslash, a line break).
QByteArray garbage(int length, bool withinALine = false)
{
    QByteArray bytes(length, '\0');
    quint32 state = 12345;
    for (char &byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 23);
        if (byte == '=' || (withinALine && QByteArrayView("\"\\\r\n").contains(byte)))
            byte = '\0';
    }
    return bytes;
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

} // namespace

Q_DECLARE_METATYPE(Store)

class TestDamagedSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup();

    void startsWithFallbacksAndWritesNothing_data();
    void startsWithFallbacksAndWritesNothing();
    void exitWritesOnlyItsOwnKeys_data() { startsWithFallbacksAndWritesNothing_data(); }
    void exitWritesOnlyItsOwnKeys();
    void refusalIsExplained_data();
    void refusalIsExplained();

private:
    QString filePath() const { return scratch->open().fileName(); }
    void lay(Store store, const QByteArray &content);
    bool refusesWrites(Store store) const
    {
        return store == Store::FolderAsFile || store == Store::FileAsFolder ||
               (store == Store::UnreadableFile && !runningAsRoot());
    }
    // What is on disk, to see that nothing was written: the bytes, or the kind of entry.
    QByteArray onDisk() const;
    QVariantMap storedValues() const
    {
        QSettings settings = scratch->open();
        QVariantMap values;
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }
    std::unique_ptr<ScratchSettings> scratch;
};

void TestDamagedSettings::cleanup()
{
    QFile(QFileInfo(filePath()).absolutePath())
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Lets the temporary folder remove what the test made unreadable.
    QFile(filePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    scratch.reset();
}

void TestDamagedSettings::lay(Store store, const QByteArray &content)
{
    const QFileInfo file(filePath());
    switch (store) {
    case Store::FileAsFolder: {
        QFile blocker(file.absolutePath());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write(content);
        return;
    }
    case Store::FolderAsFile:
        QVERIFY(QDir().mkpath(file.absoluteFilePath()));
        return;
    case Store::File:
    case Store::UnreadableFile: {
        QVERIFY(QDir().mkpath(file.absolutePath()));
        QFile out(file.absoluteFilePath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(content), content.size());
        out.close();
        if (store == Store::UnreadableFile)
            QVERIFY(out.setPermissions({}));
        return;
    }
    }
}

QByteArray TestDamagedSettings::onDisk() const
{
    const QFileInfo file(filePath());
    if (QFileInfo(file.absolutePath()).isFile())
        return "a file in place of the folder";
    if (file.isDir())
        return "a folder in place of the file";
    if (!file.exists())
        return "nothing";
    QFile in(file.absoluteFilePath());
    in.setPermissions(QFile::ReadOwner);
    in.open(QIODevice::ReadOnly);
    return in.readAll();
}

void TestDamagedSettings::startsWithFallbacksAndWritesNothing_data()
{
    QTest::addColumn<Store>("store");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("saveOnExit");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<QPoint>("position");

    // The primary screen of the tests is 1920 x 1080; a small window opens at (660, 240).
    const QPoint centre(660, 240);
    auto row = [](const char *name, Store store, const QByteArray &content) -> QTestData & {
        return QTest::newRow(name) << store << content;
    };
    row("empty file", Store::File, "") << "LCARS"
                                       << "SMALL"
                                       << "ST" << 5 << false << true << centre;
    row("binary garbage", Store::File, garbage(4096)) << "LCARS"
                                                      << "SMALL"
                                                      << "ST" << 5 << false << true << centre;
    row("garbage between intact keys", Store::File,
        garbage(300, true) + "\ntheme=TOS\n" + garbage(300, true) + "\nsize=BIG\n")
        << "TOS"
        << "BIG"
        << "ST" << 5 << false << true << centre;
    row("truncated last line", Store::File, "theme=ENT\nprecision=3\nsize=MI")
        << "ENT"
        << "SMALL"
        << "ST" << 3 << false << true << centre;
    row("truncated point", Store::File, "time=ET\nwindow_position=@Point(100")
        << "LCARS"
        << "SMALL"
        << "ET" << 5 << false << true << QPoint(0, 0);
    // A quote left open carries its value on over the line breaks, to the next quote.
    row("unclosed quote", Store::File, "theme=TOS\nsize=\"BIG\ntime=ET\nprecision=2\n")
        << "TOS"
        << "SMALL"
        << "ST" << 5 << false << true << centre;
    row("line without a value", Store::File, "theme\nsize=\ntime=ET\n")
        << "LCARS"
        << "SMALL"
        << "ET" << 5 << false << true << centre;
    row("every key of the wrong type", Store::File,
        "theme=@Point(1 2)\nsize=@Rect(0 0 10 10)\ntime=1\nprecision=@Size(3 4)\n"
        "save_on_exit=@Rect(1 2 3 4)\nplay_sounds=@Point(1 2)\nwindow_position=12 34\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 0 << false << false << QPoint(0, 0);
    row("lists where single values belong", Store::File,
        "theme=TOS, ENT\nsize=BIG, MINI\nprecision=1, 2\nwindow_position=1, 2\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 0 << false << true << QPoint(0, 0);
    row("precision of ten digits", Store::File, "precision=2147483648\ntheme=TOS\n")
        << "TOS"
        << "SMALL"
        << "ST" << 5 << false << true << centre;
    row("precision a fraction", Store::File, "precision=2.5\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 0 << false << true << centre;
    row("position not a point", Store::File, "window_position=somewhere\nsize=MINI\n")
        << "LCARS"
        << "MINI"
        << "ST" << 5 << false << true << QPoint(0, 0);
    row("position astronomically large", Store::File,
        "window_position=@Point(2147483647 2147483647)\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(660, 427);
    // So far off the left and top edges that nothing of it shows: back whole on the screen.
    row("position astronomically far up and left", Store::File,
        "window_position=@Point(-2147483648 -2147483648)\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(0, 0);
    row("position beyond any integer", Store::File,
        "window_position=@Point(99999999999999 99999999999999)\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(0, 0);
    row("duplicated keys", Store::File, "theme=TOS\nsize=BIG\ntheme=ENT\nsize=garbage\n")
        << "ENT"
        << "SMALL"
        << "ST" << 5 << false << true << centre;
    row("duplicated groups", Store::File,
        "[General]\ntheme=TOS\n[Other]\nsize=BIG\n[General]\ntime=ET\n[Other]\nprecision=1\n")
        << "TOS"
        << "SMALL"
        << "ET" << 5 << false << true << centre;
    row("keys only in another group", Store::File, "[Tovimar]\ntheme=ENT\nsave_on_exit=true\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << centre;
    row("NUL inside a value", Store::File, QByteArray("theme=TO\0S\nsize=BIG\n", 20))
        << "LCARS"
        << "BIG"
        << "ST" << 5 << false << true << centre;
    row("byte-order mark and CRLF", Store::File, "\xEF\xBB\xBFtheme=ENT\r\ntime=ET\r\n")
        << "ENT"
        << "SMALL"
        << "ET" << 5 << false << true << centre;
    row("damaged keys saved at exit", Store::File,
        "save_on_exit=true\ntheme=lcars\nsize=@Point(1 2)\nprecision=-7\nplay_sounds=false\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 5 << true << false << centre;
    row("10 MB value", Store::File,
        "theme=TOS\nsize=" + QByteArray(10 * 1024 * 1024, 'B') + "\ntime=ET\n")
        << "TOS"
        << "SMALL"
        << "ET" << 5 << false << true << centre;
    row("folder in place of the file", Store::FolderAsFile, "")
        << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << centre;
    row("file in place of the folder", Store::FileAsFolder, "theme=TOS\n")
        << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << centre;
    // Root reads a file whatever its permissions say; anyone else gets the defaults.
    const bool root = runningAsRoot();
    row("unreadable file", Store::UnreadableFile, "theme=TOS\nprecision=2\n")
        << (root ? "TOS" : "LCARS") << "SMALL"
        << "ST" << (root ? 2 : 5) << false << true << centre;
}

void TestDamagedSettings::startsWithFallbacksAndWritesNothing()
{
    QFETCH(Store, store);
    QFETCH(QByteArray, content);
    lay(store, content);
    const QByteArray before = onDisk();
    {
        MainWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MainWidgetProbe probe(window);
        QTEST(probe.settingsTheme(), "theme");
        QTEST(probe.settingsSize(), "size");
        QTEST(probe.settingsTimeType(), "time");
        QTEST(probe.settingsPrecision(), "precision");
        QTEST(probe.settingsSaveOnExit(), "saveOnExit");
        QTEST(probe.playSounds(), "sounds");
        QTEST(window.pos(), "position");
        QTEST(probe.windowTheme(), "theme");
        QTEST(probe.windowSize(), "size");
        QTEST(probe.clockStardate().getPrecision(), "precision");
        window.close(); // the window manager's close, which stores nothing
    }
    QVERIFY(onDisk() == before);
}

void TestDamagedSettings::exitWritesOnlyItsOwnKeys()
{
    QFETCH(Store, store);
    QFETCH(QByteArray, content);
    QFETCH(bool, saveOnExit);
    lay(store, content);
    const QByteArray before = onDisk();
    QVariantMap expected = storedValues();

    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (refusesWrites(store)) {
        const QRegularExpression warning(
            "could not write the settings to " +
            QRegularExpression::escape(QDir::toNativeSeparators(filePath())));
        QTest::ignoreMessage(QtWarningMsg, warning);
    }
    QVERIFY(QMetaObject::invokeMethod(&window, "closeProgram"));

    if (refusesWrites(store)) {
        QVERIFY(onDisk() == before);
        return;
    }
    // Exit writes sounds and position; the five chosen settings only with save-on-exit, as
    // they were validated at start. Every other key keeps what it held, damaged or not.
    QFETCH(bool, sounds);
    QFETCH(QPoint, position);
    // The file holds text: what exit writes reads back as text, a point as a point.
    const auto text = [](bool on) { return QString(on ? "true" : "false"); };
    expected.insert("play_sounds", text(sounds));
    expected.insert("window_position", position);
    if (saveOnExit) {
        QFETCH(QString, theme);
        QFETCH(QString, size);
        QFETCH(QString, time);
        QFETCH(int, precision);
        expected.insert("theme", theme);
        expected.insert("size", size);
        expected.insert("time", time);
        expected.insert("precision", QString::number(precision));
        expected.insert("save_on_exit", text(true));
    }
    const QVariantMap stored = storedValues();
    QCOMPARE(stored.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(stored.value(it.key()), it.value());
}

void TestDamagedSettings::refusalIsExplained_data()
{
    QTest::addColumn<Store>("store");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder as file")
        << Store::FolderAsFile << false << "A FOLDER STANDS WHERE THE SETTINGS FILE BELONGS";
    QTest::newRow("file as folder")
        << Store::FileAsFolder << false << "A FILE STANDS WHERE THE SETTINGS FOLDER BELONGS";
    // Permissions stop everyone but root.
    QTest::newRow("read-only file")
        << Store::UnreadableFile << false << "THE SETTINGS FILE IS READ-ONLY";
    QTest::newRow("read-only folder") << Store::File << true << "THE SETTINGS FOLDER IS READ-ONLY";
}

// The store only says that it could not write; the window says why.
void TestDamagedSettings::refusalIsExplained()
{
    QFETCH(Store, store);
    QFETCH(bool, readOnlyFolder);
    if ((store == Store::UnreadableFile || readOnlyFolder) && runningAsRoot())
        QSKIP("root writes whatever the permissions say");
    lay(store, "theme=TOS\n");
    if (readOnlyFolder)
        QVERIFY(QFile(QFileInfo(filePath()).absolutePath())
                    .setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    MainWidget window;
    MainWidgetProbe probe(window);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write the settings"));
    probe.saveSettings();
    QTEST(probe.settingsRefusal(), "reason");
}

QTEST_MAIN(TestDamagedSettings)
#include "tst_damagedsettings.moc"
