// A private PulseAudio server whose one output is a FIFO (module-pipe-sink, paced by the
// system clock), and a reader that takes everything it plays as it comes: what reaches
// the "speaker", sample by sample, with the moment each block arrived.
#pragma once

#include "childprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

class SoundServer
{
public:
    static constexpr int Rate = 44100;

    static bool available()
    {
        return !QStandardPaths::findExecutable("pulseaudio").isEmpty() &&
               !QStandardPaths::findExecutable("pactl").isEmpty();
    }

    // `clock` gives the times of arrival; the caller times its key presses with it too.
    explicit SoundServer(const QElapsedTimer &clock) : clock(clock)
    {
        QDir(dir.path()).mkdir("run");
        QDir(dir.path()).mkdir("home");
        QFile::setPermissions(dir.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The sink takes the cues' own format, so nothing is converted on the way.
        QFile script(dir.filePath("server.pa"));
        script.open(QIODevice::WriteOnly);
        script.write(
            QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                           "load-module module-pipe-sink file=%2 sink_name=speaker format=s16le "
                           "rate=%3 channels=1 use_system_clock_for_timing=yes\n"
                           "set-default-sink speaker\n")
                .arg(socketPath(), fifoPath())
                .arg(Rate)
                .toUtf8());
        script.close();
        QFile client(dir.filePath("client.conf"));
        client.open(QIODevice::WriteOnly);
        client.write("autospawn = no\n");
        client.close();

        server.setProcessEnvironment(environment());
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTest(server);
        server.start("pulseaudio",
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      "--log-target=stderr", "--log-level=error", "-F", script.fileName()});
        for (int i = 0; i < 200 && !(QFile::exists(socketPath()) && QFile::exists(fifoPath())); ++i)
            QTest::qWait(50);
        fifo = ::open(fifoPath().toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        if (fifo >= 0)
            reader = std::thread([this] { read(); });
    }
    ~SoundServer()
    {
        stopping = true;
        if (reader.joinable())
            reader.join();
        if (fifo >= 0)
            ::close(fifo);
        server.terminate();
        if (!server.waitForFinished(3000))
            server.kill();
        server.waitForFinished();
    }

    bool ready() const { return fifo >= 0 && server.state() == QProcess::Running; }

    // What a client of this server needs in its environment, and nothing that leads to
    // the machine's own server.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : clientVariables())
            env.insert(name, value);
        env.insert("HOME", dir.filePath("home"));
        return env;
    }
    QList<QPair<QString, QString>> clientVariables() const
    {
        return {{"PULSE_SERVER", "unix:" + socketPath()},
                {"PULSE_CLIENTCONFIG", dir.filePath("client.conf")},
                {"XDG_RUNTIME_DIR", dir.filePath("run")}};
    }

    // Samples played so far, and the sample being played at `ms` on the clock.
    std::vector<qint16> played() const
    {
        const QMutexLocker locker(&lock);
        return samples;
    }
    qint64 sampleAt(qint64 ms) const
    {
        const QMutexLocker locker(&lock);
        for (auto it = arrivals.rbegin(); it != arrivals.rend(); ++it)
            if (it->first <= ms)
                return it->second + (ms - it->first) * Rate / 1000;
        return 0;
    }
    // When sample `index` reached the reader, on the clock.
    qint64 arrivalOf(qint64 index) const
    {
        const QMutexLocker locker(&lock);
        for (const auto &[ms, end] : arrivals)
            if (end > index)
                return ms;
        return -1;
    }

    QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        p.waitForFinished(5000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

private:
    QString socketPath() const { return dir.filePath("run/native"); }
    QString fifoPath() const { return dir.filePath("run/speaker"); }

    void read()
    {
        std::vector<char> block(1 << 16);
        std::vector<char> odd; // a sample split between two reads
        while (!stopping) {
            pollfd waiting{fifo, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const ssize_t got = ::read(fifo, block.data(), block.size());
            if (got <= 0)
                continue;
            odd.insert(odd.end(), block.begin(), block.begin() + got);
            const size_t whole = odd.size() / 2;
            const QMutexLocker locker(&lock);
            const size_t before = samples.size();
            samples.resize(before + whole);
            std::memcpy(samples.data() + before, odd.data(), whole * 2);
            odd.erase(odd.begin(), odd.begin() + qsizetype(whole * 2));
            arrivals.emplace_back(clock.elapsed(), qint64(samples.size()));
        }
    }

    const QElapsedTimer &clock;
    QTemporaryDir dir;
    QProcess server;
    int fifo = -1;
    std::thread reader;
    std::atomic<bool> stopping = false;
    mutable QMutex lock;
    std::vector<qint16> samples;
    std::vector<std::pair<qint64, qint64>> arrivals; // clock ms, samples read by then
};
