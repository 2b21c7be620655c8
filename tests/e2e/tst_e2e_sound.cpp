// The cues of the real program as a sound server plays them: a private PulseAudio server
// whose speaker is a FIFO read by the test, the clock on a virtual X server, keys pressed
// through the X server. Each cue is compared with its file, sample for sample, in 5 ms
// frames: "whole" when at least 95 % of the file's audible frames came out exact.
#include "cuelistening.h"
#include "soundserver.h"
#include "xsession.h"

#include <random>

using namespace cuelistening;

namespace {

struct Cue
{
    QString file;
    qint64 pressedMs = 0; // when the key was pressed, on the test's clock
};

// Busy loops, one per core, for as long as this lives.
class BusyCores
{
public:
    explicit BusyCores(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *loop = new QProcess;
            loop->start("sh", {"-c", "while :; do :; done"});
            loops.emplace_back(loop);
        }
    }
    ~BusyCores()
    {
        for (auto &loop : loops) {
            loop->kill();
            loop->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> loops;
};

} // namespace

class TestEndToEndSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { x->clearSettings(); }
    void cleanup() { x->stopClock(); }
    void cleanupTestCase();

    void sameKeyOverAndOverEveryCueWhole_data();
    void sameKeyOverAndOverEveryCueWhole();
    void eachLookStartPanelAndWindowCuesWhole_data();
    void eachLookStartPanelAndWindowCuesWhole();

private:
    bool startClock(const QString &theme);
    // Presses keys through the X server into the focused window, noting the moment.
    void press(const QString &keys, const QString &file);
    // How each cue asked for since the last call was heard; prints a line for each.
    QList<Hearing> heardSinceLastCheck();

    QElapsedTimer clock;
    std::unique_ptr<SoundServer> sound;
    std::unique_ptr<XSession> x;
    QString window;
    QList<Cue> asked;
    QList<qint64> latenciesMs;
};

void TestEndToEndSound::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    if (!SoundServer::available())
        QSKIP("pulseaudio and pactl are needed to hear the program");
    clock.start();
    sound = std::make_unique<SoundServer>(clock);
    QVERIFY(sound->ready());
    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
    for (const auto &[name, value] : sound->clientVariables())
        x->setClockEnvironment(name, value);
}

void TestEndToEndSound::cleanupTestCase()
{
    if (!latenciesMs.isEmpty()) {
        std::sort(latenciesMs.begin(), latenciesMs.end());
        qInfo("from a key press to its cue at the speaker: median %lld ms, %lld-%lld ms",
              latenciesMs.at(latenciesMs.size() / 2), latenciesMs.first(), latenciesMs.last());
    }
    x.reset();
    sound.reset();
}

bool TestEndToEndSound::startClock(const QString &theme)
{
    x->store("theme", theme);
    x->store("size", "SMALL");
    x->store("play_sounds", true);
    asked.append({theme == "LCARS" ? "sounds/lcars-open.wav"
                  : theme == "TOS" ? "sounds/tos-button-1.wav"
                                   : "sounds/ent-open.wav",
                  clock.elapsed()});
    window = x->startClock();
    return !window.isEmpty();
}

void TestEndToEndSound::press(const QString &keys, const QString &file)
{
    asked.append({file, clock.elapsed()});
    x->run("xdotool", {"key", keys});
}

QList<Hearing> TestEndToEndSound::heardSinceLastCheck()
{
    QTest::qWait(1500); // the last cue has played out
    const std::vector<qint16> stream = sound->played();
    QList<Hearing> hearings;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const Cue &cue = asked.at(i);
        // From a little before the press to the next press.
        const qint64 from = sound->sampleAt(cue.pressedMs) - SoundServer::Rate / 10;
        const qint64 to = i + 1 < asked.size() ? sound->sampleAt(asked.at(i + 1).pressedMs)
                                               : qint64(stream.size());
        const Hearing h = listen(stream, from, to, cueSamples(cue.file));
        hearings.append(h);
        const qint64 arrived = h.startsAt < 0 ? -1 : sound->arrivalOf(h.startsAt);
        const char *words[] = {"whole", "cut", "missing"};
        qInfo(
            "%-28s %-7s %2d of %2d frames exact%s", qPrintable(cue.file), words[int(h.heard)],
            h.exactFrames, h.audibleFrames,
            arrived < 0
                ? ""
                : qPrintable(QStringLiteral(", %1 ms after the key").arg(arrived - cue.pressedMs)));
        if (h.heard == Heard::Whole && i > 0) // the first cue of a start waits for the window
            latenciesMs.append(arrived - cue.pressedMs);
    }
    asked.clear();
    return hearings;
}

void TestEndToEndSound::sameKeyOverAndOverEveryCueWhole_data()
{
    QTest::addColumn<int>("busyLoops");
    QTest::addColumn<int>("presses");
    QTest::newRow("idle machine") << 0 << 20;
    QTest::newRow("both cores busy") << 2 << 10;
}

// Space expands and collapses the LCARS window, each time with the same cue. A sound
// server's stream opened afresh for each cue loses the start or the end of many of them,
// more the more often it is reopened.
void TestEndToEndSound::sameKeyOverAndOverEveryCueWhole()
{
    QFETCH(int, busyLoops);
    QFETCH(int, presses);
    const BusyCores busy(busyLoops);
    QVERIFY(startClock("LCARS"));
    x->run("xdotool", {"windowfocus", "--sync", window});
    std::minstd_rand random(25);
    std::uniform_int_distribution<int> gapMs(1400, 2200);
    QTest::qWait(gapMs(random));
    for (int i = 0; i < presses; ++i) {
        press("space", "sounds/lcars-click-accept.wav");
        QTest::qWait(gapMs(random));
    }
    const QList<Hearing> hearings = heardSinceLastCheck().mid(1); // the start cue aside
    const auto count = [&](Heard kind) {
        return std::count_if(hearings.begin(), hearings.end(),
                             [kind](const Hearing &h) { return h.heard == kind; });
    };
    qInfo("%d presses: %d whole, %d cut, %d missing", presses, int(count(Heard::Whole)),
          int(count(Heard::Cut)), int(count(Heard::Missing)));
    QVERIFY2(count(Heard::Whole) >= presses - 1, "cues were lost on the way to the speaker");
}

void TestEndToEndSound::eachLookStartPanelAndWindowCuesWhole_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("panelCue"); // Space: expand
    QTest::addColumn<QString>("openCue");  // Alt+A: the About window
    QTest::addColumn<QString>("closeCue"); // Esc in the About window
    QTest::newRow("LCARS") << "LCARS"
                           << "sounds/lcars-click-accept.wav"
                           << "sounds/lcars-open.wav"
                           << "sounds/lcars-close.wav";
    QTest::newRow("TOS") << "TOS"
                         << "sounds/tos-rocket-switch.wav"
                         << "sounds/tos-button-6.wav"
                         << "sounds/tos-rocket-switch.wav";
    QTest::newRow("ENT") << "ENT"
                         << "sounds/ent-click-accept.wav"
                         << "sounds/ent-open.wav"
                         << "sounds/ent-close.wav";
}

// The start-up cue, a key's cue, a window's opening cue and its closing cue, which plays
// on while the window is gone, each heard whole. The stream is the desktop's kind for
// event sounds, so the desktop's volume for those applies.
void TestEndToEndSound::eachLookStartPanelAndWindowCuesWhole()
{
    QFETCH(QString, theme);
    QFETCH(QString, panelCue);
    QFETCH(QString, openCue);
    QFETCH(QString, closeCue);
    QVERIFY(startClock(theme));
    x->run("xdotool", {"windowfocus", "--sync", window});
    QTest::qWait(1500);
    press("space", panelCue);
    QTest::qWait(1500);
    press("alt+a", openCue);
    const QString about =
        x->run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^About Quellion$"},
               15000)
            .second.trimmed();
    QVERIFY(!about.isEmpty());
    QTest::qWait(1500);
    x->run("xdotool", {"windowfocus", "--sync", about});
    press("Escape", closeCue);

    const QList<Hearing> hearings = heardSinceLastCheck();
    QCOMPARE(hearings.size(), 4);
    for (const Hearing &h : hearings)
        QVERIFY(h.heard == Heard::Whole);

    // The stream stays open a while after the last cue.
    const QString streams = sound->run("pactl", {"list", "sink-inputs"});
    QVERIFY2(streams.contains("media.role = \"event\""), qPrintable(streams));
}

QTEST_GUILESS_MAIN(TestEndToEndSound)
#include "tst_e2e_sound.moc"
