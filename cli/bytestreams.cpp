/*
 * Reads and writes process descriptors, retrying calls a signal interrupted and handing other
 * failures back through `error`; a read may return fewer bytes than asked.
 */
#include "bytestreams.h"

#include <unistd.h>

qint64 FdSource::read(char *buffer, qint64 size, int &error)
{
    if (fd < 0) {
        error = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t n = ::read(fd, buffer, std::size_t(size));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

bool FdSink::write(const char *data, qint64 size, int &error)
{
    if (fd < 0) {
        error = EBADF;
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO is reported instead of looping forever.
            error = n < 0 ? errno : EIO;
            return false;
        }
        // After 3 of 10 bytes are taken, the next pass offers the remaining 7.
        data += n;
        size -= n;
    }
    return true;
}
