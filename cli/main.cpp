#include "stardatecli.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovimar-stardate"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVIMAR_VERSION));
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runStardateCli(QCoreApplication::arguments(), in, out, err,
                          QDateTime::currentMSecsSinceEpoch());
}
