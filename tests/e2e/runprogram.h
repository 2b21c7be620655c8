// Runs a helper program (xdotool, xprop, ...) for an end-to-end test.
#pragma once

#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// Its exit code and standard output; -1 and nothing when it has not ended within `ms`, and
// it is killed, and -1 when it crashed.
inline QPair<int, QString> runProgram(const QProcessEnvironment &env, const QString &program,
                                      const QStringList &args, int ms)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput())};
}
