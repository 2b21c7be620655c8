// When a player says its cue is over, measured against a sound server that plays into a
// FIFO read by the test: the cue must have been heard to its last sample by then.
#include "e2e/cuelistening.h"
#include "e2e/soundserver.h"
#include "soundplayer.h"

#include <QPointer>
#include <QTest>

using namespace cuelistening;

class TestCueTiming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { sound.reset(); }

    void playingUntilTheCueHasBeenHeard_data();
    void playingUntilTheCueHasBeenHeard();
    void releasedPlayerStaysUntilItsCueHasBeenHeard();

private:
    // When the last sample of `file`, played after `askedMs`, reached the speaker.
    qint64 heardToTheEnd(const QString &file, qint64 askedMs);

    QElapsedTimer clock;
    std::unique_ptr<SoundServer> sound;
};

void TestCueTiming::initTestCase()
{
    if (!SoundServer::available())
        QSKIP("pulseaudio and pactl are needed to hear the cues");
    clock.start();
    sound = std::make_unique<SoundServer>(clock);
    QVERIFY(sound->ready());
    for (const auto &[name, value] : sound->clientVariables())
        qputenv(name.toLocal8Bit(), value.toLocal8Bit());
    // The first cue loads the audio plugin and opens the stream.
    SoundPlayer first;
    first.playCue("sounds/ent-click-accept.wav");
    QTRY_VERIFY(first.isPlaying());
    QTRY_VERIFY(!first.isPlaying());
}

qint64 TestCueTiming::heardToTheEnd(const QString &file, qint64 askedMs)
{
    QTest::qWait(300);
    const std::vector<qint16> samples = cueSamples(file);
    const std::vector<qint16> stream = sound->played();
    const Hearing h = listen(stream, sound->sampleAt(askedMs), qint64(stream.size()), samples);
    if (h.heard != Heard::Whole)
        return -1;
    return sound->arrivalOf(h.startsAt + qint64(samples.size()) - 1);
}

void TestCueTiming::playingUntilTheCueHasBeenHeard_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("short") << "sounds/ent-click-accept.wav";
    QTest::newRow("long") << "sounds/lcars-close.wav";
}

void TestCueTiming::playingUntilTheCueHasBeenHeard()
{
    QFETCH(QString, file);
    SoundPlayer player;
    const qint64 asked = clock.elapsed();
    player.playCue(file);
    QVERIFY(player.isPlaying());
    while (player.isPlaying() && clock.elapsed() - asked < 5000)
        QTest::qWait(1);
    const qint64 over = clock.elapsed();
    const qint64 heard = heardToTheEnd(file, asked);
    QVERIFY2(heard >= 0, "the cue was not heard whole");
    qInfo("over %lld ms after its last sample was heard", over - heard);
    // The speaker's blocks arrive some milliseconds apart.
    QCOMPARE_GE(over, heard - 15);
    QCOMPARE_LE(over, heard + 250);
}

// A window that closes lets go of its player, whose closing cue goes on; the player goes
// only once that cue has been heard.
void TestCueTiming::releasedPlayerStaysUntilItsCueHasBeenHeard()
{
    const QString file = "sounds/lcars-close.wav";
    QPointer<SoundPlayer> player = new SoundPlayer;
    qint64 gone = -1;
    connect(player, &QObject::destroyed, this, [&] { gone = clock.elapsed(); });
    const qint64 asked = clock.elapsed();
    player->playCue(file);
    player->releaseWhenFinished();
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 5000);
    const qint64 heard = heardToTheEnd(file, asked);
    QVERIFY2(heard >= 0, "the cue was not heard whole");
    qInfo("gone %lld ms after its cue's last sample was heard", gone - heard);
    QCOMPARE_GE(gone, heard - 15);
    QCOMPARE_LE(gone, heard + 250);
}

QTEST_MAIN(TestCueTiming)
#include "tst_cuetiming.moc"
