#include "settingsfailure.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/statvfs.h>
#endif

namespace {

// The nearest part of the path that exists: the file, its folder, or a folder above.
QFileInfo nearestExisting(const QString &filePath)
{
    QFileInfo info(filePath);
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    return info;
}

QString fromErrno(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("NO SPACE LEFT ON THE DISK");
    case EROFS:
        return QStringLiteral("THE DISK IS READ-ONLY");
    case EACCES:
    case EPERM:
        return QStringLiteral("THE SETTINGS FOLDER IS READ-ONLY");
    default:
        return QString::fromLocal8Bit(std::strerror(error)).toUpper();
    }
}

} // namespace

QString whySettingsWereNotSaved(const QString &filePath)
{
    const QFileInfo file(filePath);
    const QFileInfo existing = nearestExisting(filePath);
    if (existing.absoluteFilePath() == file.absoluteFilePath() && file.isDir())
        return QStringLiteral("A FOLDER STANDS WHERE THE SETTINGS FILE BELONGS");
    if (!existing.isDir() && existing.absoluteFilePath() != file.absoluteFilePath())
        return QStringLiteral("A FILE STANDS WHERE THE SETTINGS FOLDER BELONGS");

    const QString folder = existing.isDir() ? existing.absoluteFilePath() : file.absolutePath();
#ifdef Q_OS_UNIX
    struct statvfs disk
    {
    };
    if (statvfs(QFile::encodeName(folder).constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return fromErrno(EROFS);
        if (disk.f_bavail == 0)
            return fromErrno(ENOSPC);
    }
#endif
    if (file.exists() && !file.isWritable())
        return QStringLiteral("THE SETTINGS FILE IS READ-ONLY");
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("THE SETTINGS FOLDER IS READ-ONLY");

    // Nothing to see from outside: write as the store does, a new file beside the old one,
    // as large as the old one and a block more, and let the system say what stops it.
    QTemporaryFile trial(QDir(folder).filePath(QStringLiteral("write-check-XXXXXX")));
    errno = 0;
    if (!trial.open())
        return fromErrno(errno ? errno : EACCES);
    const QByteArray block(int(qMin<qint64>(file.size(), 1 << 20)) + 4096, '\n');
    errno = 0;
    if (trial.write(block) != block.size() || !trial.flush())
        return fromErrno(errno ? errno : ENOSPC);
    return QStringLiteral("THE SETTINGS COULD NOT BE WRITTEN");
}
