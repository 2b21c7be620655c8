#include "bytestreams.h"
#include "stardatecli.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cerrno>
#include <fcntl.h>

int main(int argc, char *argv[])
{
    // A standard stream the caller closed stays closed to the converter, which reports it
    // when it reads or writes there. Its number is taken by /dev/null first, so no file
    // opened later (by Qt or anyone) lands on it and receives the output.
    bool closed[3] = {};
    for (int fd = 0; fd < 3; ++fd) {
        closed[fd] = fcntl(fd, F_GETFD) == -1 && errno == EBADF;
        if (closed[fd])
            open("/dev/null", O_RDWR);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovimar-stardate"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVIMAR_VERSION));
    FdSource in(closed[0] ? -1 : 0);
    FdSink out(closed[1] ? -1 : 1);
    FdSink err(closed[2] ? -1 : 2);
    return runStardateCli(QCoreApplication::arguments(), in, out, err,
                          QDateTime::currentMSecsSinceEpoch());
}
