// A virtual X server (Xvfb) for an end-to-end test.
#pragma once

#include "childprocess.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Starts `xvfb` with these options and returns its display (":N"), or "" when it names
// none within 10 s. The server picks a free display itself and writes its number to our end
// of its standard output, so servers running side by side never share a display.
inline QString startVirtualX(QProcess &xvfb, const QStringList &options)
{
    endWithTest(xvfb);
    xvfb.start(QStringLiteral("Xvfb"),
               QStringList{"-displayfd", "1", "-nolisten", "tcp"} + options);
    xvfb.waitForStarted();
    QByteArray number;
    for (int i = 0; i < 100 && !number.endsWith('\n'); ++i) {
        xvfb.waitForReadyRead(100);
        number += xvfb.readAllStandardOutput();
    }
    number = number.trimmed();
    if (number.isEmpty()) {
        qWarning("Xvfb named no display within 10 s: %s",
                 qPrintable(xvfb.errorString() + " " + xvfb.readAllStandardError()));
        return {};
    }
    return QStringLiteral(":") + QString::fromLatin1(number);
}
