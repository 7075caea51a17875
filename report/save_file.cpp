#include "save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace balance::report {

namespace {

// What a path names, as far as writing it goes.
enum class Target {
    File,    // a regular file, or nothing yet: replaced whole
    Stream,  // a character device or a pipe: written straight into
    Refused, // a folder, a block device, a socket
};

#ifndef _WIN32
// Whether the path is one of the process's own open streams (/dev/stdout,
// /dev/fd/1, /proc/self/fd/1), which stay streams whatever they lead to.
bool IsOwnStream(const QString& path) {
    return path == QLatin1String("/dev/stdout") || path == QLatin1String("/dev/stderr") ||
           path.startsWith(QLatin1String("/dev/fd/")) ||
           path.startsWith(QLatin1String("/proc/self/fd/"));
}
#endif

Target TargetOf(const QString& path) {
#ifdef _WIN32
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return Target::File;
    return info.isDir() ? Target::Refused : Target::Stream;
#else
    if (IsOwnStream(path))
        return Target::Stream;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return Target::File;
    if (S_ISREG(status.st_mode))
        return Target::File;
    return S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) ? Target::Stream : Target::Refused;
#endif
}

// Opens a device or pipe for writing. A stream of the process's own that leads
// to a file (`>>` in the shell) is added to, as the shell would. A pipe that
// nobody reads is refused at once rather than waited on.
bool OpenStream(QFile& stream) {
#ifdef _WIN32
    return stream.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
#else
    const int fd = ::open(QFile::encodeName(stream.fileName()).constData(),
                          O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    return stream.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::AutoCloseHandle);
#endif
}

// Writes all of the bytes, through any short writes; false once a write fails.
bool WriteAll(QFileDevice& file, const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// Puts what was written on the disk, where a file system reports a full disk
// only then (delayed allocation, network file systems). Gives errno, or 0.
int SyncToDisk(QFileDevice& file) {
#ifdef _WIN32
    Q_UNUSED(file);
    return 0;
#else
    if (::fsync(file.handle()) == 0 || errno == EINVAL || errno == ENOTSUP)
        return 0; // done, or a target that cannot be synchronised
    return errno;
#endif
}

QString Sentence(std::string_view sentence) {
    return QString::fromUtf8(sentence.data(), static_cast<int>(sentence.size()));
}

// Why the file cannot be written, in Russian for the usual reasons, whatever
// language the system and Qt word them in. `writeError` is errno of the
// failed write or synchronisation, 0 where Qt alone knows; `size` that of the
// file being written, 0 before it is open and for a stream.
QString WriteFailure(const QString& path, const QFileDevice& file, int writeError, qint64 size) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return Sentence(
            Fill(words::kNoFolder, {QDir::toNativeSeparators(folder.filePath()).toStdString()}));
    if (info.isDir())
        return Sentence(words::kIsFolder);
    if (TargetOf(path) == Target::Refused)
        return Sentence(words::kIsDevice);
    if (!folder.isWritable() && TargetOf(path) == Target::File)
        return Sentence(words::kNoWriteRight);
    // Qt's reason for a write that stopped on a full disk is often no more than
    // "Unknown error", so the room left decides too. (A file that does not open
    // for want of handles is a ResourceError as well: it has no size yet.)
    const QStorageInfo disk(folder.absoluteFilePath());
    if (writeError == ENOSPC || (size > 0 && file.error() == QFileDevice::ResourceError) ||
#ifdef EDQUOT
        writeError == EDQUOT ||
#endif
        (disk.isValid() && disk.bytesAvailable() < size))
        return Sentence(words::kNoSpace);
#ifdef ENXIO
    if (writeError == ENXIO && TargetOf(path) == Target::Stream)
        return Sentence(words::kNoReader);
#endif
    if (writeError != 0)
        return QString::fromLocal8Bit(std::strerror(writeError));
    return file.errorString();
}

[[noreturn]] void Fail(const QString& path, const QFileDevice& file, int writeError, qint64 size) {
    throw ReportError(
        Fill(words::kWriteFailed, {QDir::toNativeSeparators(path).toStdString(),
                                   WriteFailure(path, file, writeError, size).toStdString()}));
}

} // namespace

void SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    switch (TargetOf(path)) {
    case Target::Stream: {
        QFile stream(path);
        if (!OpenStream(stream))
            Fail(path, stream, errno, 0);
        if (!WriteAll(stream, bytes))
            Fail(path, stream, errno, 0);
        return;
    }
    case Target::Refused: {
        const QFile none(path);
        Fail(path, none, 0, 0);
    }
    case Target::File:
        break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(path, file, 0, 0);
    if (!WriteAll(file, bytes))
        Fail(path, file, errno, bytes.size());
    if (const int error = SyncToDisk(file); error != 0)
        Fail(path, file, error, bytes.size());
    if (!file.commit())
        Fail(path, file, 0, bytes.size());
}

} // namespace balance::report
