#include "soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { QDir::setCurrent(startDir); }

    void audioLibrariesLoadAfterTheFirstWindowPainted(); // first: no audio loaded yet
    void noSoundServerIsToldOnceInTheClocksWords();      // after the audio stack started
    void playCueAsksForThatCue();
    void newCueReplacesThePrevious();
    void clearForgetsTheSource();
    void missingFileIsSilent();
    void locatesWorkingDirectoryFirstThenProgramFolder();
    void locatesInstalledCuesInTheDesktopDataFolders();
    void releasedPlayerGoesAway();

private:
    QString startDir;
    QTemporaryDir programDirCopy;
};

namespace {
// Every message the process prints, for the test of what reaches the terminal.
QStringList printed;
QtMessageHandler printing = nullptr;
void recordPrinted(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg)
        printed << (context.category && qstrcmp(context.category, "default")
                        ? QString::fromLatin1(context.category) + QStringLiteral(": ") + message
                        : message);
    printing(type, context, message);
}
} // namespace

void TestSoundPlayer::initTestCase()
{
    startDir = QDir::currentPath();
    // A sound server that is not there, on any machine: the audio stack fails to connect.
    qputenv("PULSE_SERVER", "unix:/nonexistent/tovimar-test-sound-server");
    printing = qInstallMessageHandler(recordPrinted);
    // The build copies the cues beside the program; the tests run from their own folder.
    QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/sounds/lcars-open.wav") ||
            QFileInfo::exists("sounds/lcars-open.wav"));
}

// Whether the process has Qt Multimedia mapped.
static bool audioLibrariesLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

namespace {
// Notes whether the audio libraries were loaded when the window first painted.
class FirstPaintSpy : public QObject
{
public:
    bool painted = false;
    bool audioLoadedThen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            audioLoadedThen = audioLibrariesLoaded();
        }
        return false;
    }
};
} // namespace

// The program starts without the audio libraries. Asking for the first cue never waits for
// them; they are loaded once the first window has painted, and the plugin is found beside
// the program.
void TestSoundPlayer::audioLibrariesLoadAfterTheFirstWindowPainted()
{
    QVERIFY(!audioLibrariesLoaded());
    SoundPlayer player;
    player.playCue("sounds/lcars-open.wav");
    QVERIFY(!audioLibrariesLoaded());
    QWidget window;
    window.resize(200, 100);
    FirstPaintSpy spy;
    window.installEventFilter(&spy);
    window.show();
    QTRY_VERIFY(spy.painted);
    QVERIFY(!spy.audioLoadedThen);
    QTRY_VERIFY(audioLibrariesLoaded());
}

// Without a sound server the terminal gets one line, in the clock's words, and none of
// the audio stack's; further cues add nothing.
void TestSoundPlayer::noSoundServerIsToldOnceInTheClocksWords()
{
    QTRY_COMPARE(printed.size(), 1);
    QVERIFY2(printed.first().startsWith("tovimar.sound: no sound output was found"),
             qPrintable(printed.first()));
    SoundPlayer player;
    player.playCue("sounds/lcars-close.wav");
    player.playCue("sounds/tos-button-1.wav");
    QTest::qWait(200);
    QCOMPARE(printed.size(), 1);
}

void TestSoundPlayer::playCueAsksForThatCue()
{
    SoundPlayer player;
    QSignalSpy requested(&player, &SoundPlayer::cueRequested);
    player.playCue("sounds/lcars-open.wav");
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QString("sounds/lcars-open.wav"));
    QCOMPARE(player.currentSource(), QString("sounds/lcars-open.wav"));
}

void TestSoundPlayer::newCueReplacesThePrevious()
{
    SoundPlayer player;
    QSignalSpy requested(&player, &SoundPlayer::cueRequested);
    player.playCue("sounds/ent-open.wav");
    player.playCue("sounds/ent-close.wav");
    QCOMPARE(requested.count(), 2);
    QCOMPARE(player.currentSource(), QString("sounds/ent-close.wav"));
}

void TestSoundPlayer::clearForgetsTheSource()
{
    SoundPlayer player;
    player.setCurrentSource("sounds/tos-button-1.wav");
    player.clear();
    QCOMPARE(player.currentSource(), QString());
    QVERIFY(!player.isPlaying());
}

void TestSoundPlayer::missingFileIsSilent()
{
    SoundPlayer player;
    player.playCue("sounds/no-such-cue.wav");
    QTest::qWait(50);
    QVERIFY(!player.isPlaying());
    QCOMPARE(SoundPlayer::locate("sounds/no-such-cue.wav"), QString());
}

void TestSoundPlayer::locatesWorkingDirectoryFirstThenProgramFolder()
{
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath("sounds/lcars-save.wav");

    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QCOMPARE(SoundPlayer::locate("sounds/lcars-save.wav"), besideProgram);

    QVERIFY(QDir(elsewhere.path()).mkdir("sounds"));
    QFile own(elsewhere.filePath("sounds/lcars-save.wav"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();
    QCOMPARE(SoundPlayer::locate("sounds/lcars-save.wav"),
             QFileInfo(elsewhere.filePath("sounds/lcars-save.wav")).absoluteFilePath());
}

// A cue in neither the working directory nor beside the program is looked for in
// tovimar/ of the desktop's data directories, as an installed program's would be.
void TestSoundPlayer::locatesInstalledCuesInTheDesktopDataFolders()
{
    QTemporaryDir dataHome;
    QVERIFY(QDir(dataHome.path()).mkpath("tovimar/sounds"));
    QFile cue(dataHome.filePath("tovimar/sounds/data-folder-only.wav"));
    QVERIFY(cue.open(QIODevice::WriteOnly));
    cue.close();
    QCOMPARE(SoundPlayer::locate("sounds/data-folder-only.wav"), QString());
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QCOMPARE(SoundPlayer::locate("sounds/data-folder-only.wav"), cue.fileName());
    qunsetenv("XDG_DATA_HOME");
}

void TestSoundPlayer::releasedPlayerGoesAway()
{
    QPointer<SoundPlayer> player = new SoundPlayer;
    player->playCue("sounds/lcars-close.wav");
    player->releaseWhenFinished();
    QCOMPARE(player->parent(), QCoreApplication::instance());
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 15000);
}

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
