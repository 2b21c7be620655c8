// What an end-to-end test starts lives no longer than the test: a test killed outright (a
// timeout, a crash) must not leave a clock behind that holds its display's one-instance
// socket, for a later test's X server may be given the same display name.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

// Makes `process`, once started, die with the test.
inline void endWithTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// The process that listens on the clock's one-instance socket of X display `display` for
// this user, or 0. Such a clock, left by another test whose X server had the same name,
// would take every later start on that display for a second one.
inline pid_t clockHoldingDisplay(const QString &display)
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (!sockets.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name =
        "@org.tovimar.Tovimar/" + QByteArray::number(::getuid()) + "/x11/" + display.toLocal8Bit();
    QByteArray inode;
    // Num RefCount Protocol Flags Type St Inode Path
    for (const QByteArray &line : sockets.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && (fields[7] == name || fields[7].startsWith(name + '+')))
            inode = fields[6];
    }
    if (inode.isEmpty())
        return 0;
    const QString socket = QStringLiteral("socket:[%1]").arg(QString::fromLatin1(inode));
    for (const QFileInfo &process : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = pid_t(process.fileName().toInt(&isPid));
        if (!isPid)
            continue;
        const QDir fds(process.filePath() + QStringLiteral("/fd"));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System)) {
            if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(socket))
                return pid;
        }
    }
    return 0;
}

// Ends a clock left behind on `display`, saying so: the test that left it is at fault, not
// the one about to start.
inline void endLeftoverClock(const QString &display)
{
    const pid_t pid = clockHoldingDisplay(display);
    if (pid == 0)
        return;
    qWarning("a clock (pid %d) left by an earlier test still listens on display %s; ending it",
             int(pid), qPrintable(display));
    ::kill(pid, SIGKILL);
}
