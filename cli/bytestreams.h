// Where the converter reads its input and writes its output and messages: file descriptors
// in the program, memory in the tests.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`: how many were read, 0 at the end, or -1 with the
    // reason in `error` (an errno value).
    virtual qint64 read(char *buffer, qint64 size, int &error) = 0;
};

class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // All `size` bytes, or false with the reason in `error` (an errno value).
    virtual bool write(const char *data, qint64 size, int &error) = 0;
};

// A descriptor of the process; -1 stands for one the caller closed, which fails as such.
class FdSource : public ByteSource
{
public:
    explicit FdSource(int fd) : fd(fd) {}
    qint64 read(char *buffer, qint64 size, int &error) override;

private:
    int fd;
};

class FdSink : public ByteSink
{
public:
    explicit FdSink(int fd) : fd(fd) {}
    bool write(const char *data, qint64 size, int &error) override;

private:
    int fd;
};

// Bytes in memory, handed out at most `chunk` at a time (as a pipe hands out what has been
// written so far).
class MemorySource : public ByteSource
{
public:
    explicit MemorySource(QByteArray bytes, qint64 chunk = 1 << 16)
        : bytes(std::move(bytes)), chunk(chunk)
    {
    }
    qint64 read(char *buffer, qint64 size, int &) override
    {
        const qint64 n = qMin(qMin(size, chunk), qint64(bytes.size()) - position);
        std::memcpy(buffer, bytes.constData() + position, std::size_t(n));
        position += n;
        ++reads;
        return n;
    }
    int reads = 0;

private:
    QByteArray bytes;
    qint64 chunk;
    qint64 position = 0;
};

// Collects what is written; fails with `failure` (an errno value) once `room` bytes are
// taken, as a full disk does.
class MemorySink : public ByteSink
{
public:
    bool write(const char *data, qint64 size, int &error) override
    {
        if (qint64(bytes.size()) + size > room) {
            error = failure;
            return false;
        }
        bytes.append(data, qsizetype(size));
        ++writes;
        return true;
    }
    QByteArray bytes;
    qint64 room = std::numeric_limits<qint64>::max();
    int failure = ENOSPC;
    int writes = 0;
};
