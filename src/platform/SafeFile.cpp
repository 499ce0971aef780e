#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace bs {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

FileState stateOf(int err) {
    return err == ENOENT || err == ENOTDIR ? FileState::Missing : FileState::Unreadable;
}

// Reads up to `most` bytes from the current place of the file.
FileBytes readUpTo(int fd, qint64 most) {
    FileBytes out;
    out.state = FileState::Ok;
    QByteArray& b = out.bytes;
    constexpr qint64 kBlock = 64 * 1024;
    qint64 got = 0;
    while (got < most) {
        const qint64 want = std::min(kBlock, most - got);
        b.resize(got + want);
        const ssize_t r = ::read(fd, b.data() + got, size_t(want));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            out.state = FileState::Unreadable;
            out.error = errno;
            break;
        }
        if (r == 0) break;
        got += r;
    }
    b.resize(got);
    return out;
}

}  // namespace

ReadableFile::ReadableFile(const QString& hostPath, qint64 limit) {
    const QByteArray path = native(hostPath);
    // The look before the open keeps devices from being opened at all (opening some has
    // effects); the open does not wait, and the look at the descriptor after it is the one
    // that counts.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        error_ = errno;
        state_ = stateOf(error_);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        state_ = FileState::NotRegular;
        return;
    }
    fd_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        error_ = errno;
        state_ = stateOf(error_);
        return;
    }
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        state_ = FileState::NotRegular;
    } else if (st.st_size > limit) {
        state_ = FileState::TooLarge;
    } else {
        size_ = st.st_size;
        state_ = FileState::Ok;
        return;
    }
    ::close(fd_);
    fd_ = -1;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(other.state_),
      error_(other.error_),
      size_(other.size_) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        error_ = other.error_;
        size_ = other.size_;
    }
    return *this;
}

FileBytes ReadableFile::read(qint64 most) {
    if (!ok()) return {state_, {}, error_};
    return readUpTo(fd_, most);
}

bool isRegularFile(const QString& hostPath) {
    return regularFileSize(hostPath).has_value();
}

std::optional<qint64> regularFileSize(const QString& hostPath) {
    struct stat st {};
    if (::stat(native(hostPath).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return qint64(st.st_size);
}

namespace {
// Up to `most` bytes of a regular file; TooLarge when it holds more than `limit`, if given.
FileBytes readRegular(const QString& hostPath, qint64 most, std::optional<qint64> limit) {
    ReadableFile f(hostPath, limit.value_or(std::numeric_limits<qint64>::max()));
    FileBytes out = f.read(most);
    if (limit && out.ok() && out.bytes.size() > *limit) return {FileState::TooLarge, {}, 0};
    return out;
}
}  // namespace

FileBytes readHead(const QString& hostPath, qint64 most) {
    return readRegular(hostPath, most, std::nullopt);
}

FileBytes readWhole(const QString& hostPath, qint64 limit) {
    // One byte more than the limit tells a file that grew since it was looked at.
    return readRegular(hostPath, limit + 1, limit);
}

// ---- writing ---------------------------------------------------------------------------

TempFile::TempFile(const QString& hostFolder, const QString& stem) {
    const QString base = QDir(hostFolder).filePath('.' + stem + QStringLiteral("-XXXXXX"));
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray name = native(base);
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
            return;
        }
        // Held from now until the file is renamed or removed. A starting copy of the
        // program may have taken the new file for a leftover in the instant before the
        // lock: then it has no name any more, and another is made.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            fd_ = fd;
            path_ = QFile::decodeName(name);
            error_ = 0;
            return;
        }
        ::close(fd);
        error_ = EAGAIN;
    }
}

TempFile::~TempFile() {
    drop();
}

TempFile::TempFile(TempFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      path_(std::move(other.path_)),
      written_(other.written_) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        drop();
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        path_ = std::move(other.path_);
        written_ = other.written_;
    }
    return *this;
}

int TempFile::write(const char* data, qint64 size, const WriteFault& fault) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    constexpr qint64 kBlock = 64 * 1024;
    qint64 done = 0;
    while (done < size) {
        if (const int injected = fault ? fault(written_) : 0) return injected;
        const ssize_t w = ::write(fd_, data + done, size_t(std::min(kBlock, size - done)));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno;
        if (w == 0) return ENOSPC;
        done += w;
        written_ += w;
    }
    return 0;
}

int TempFile::finish(unsigned mode, const WriteFault& fault) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    if (const int injected = fault ? fault(written_) : 0) return injected;
    if (::fsync(fd_) != 0) return errno;
    if (::fchmod(fd_, mode_t(mode)) != 0) return errno;
    return 0;
}

int TempFile::renameTo(const QString& hostPath) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    if (::rename(native(path_).constData(), native(hostPath).constData()) != 0) {
        const int err = errno;
        drop();
        return err;
    }
    // The new name on disk too, before the write counts as done.
    const Fd dir{::open(native(QFileInfo(hostPath).absolutePath()).constData(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    return 0;
}

void TempFile::drop() {
    if (fd_ < 0) return;
    ::unlink(native(path_).constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

unsigned newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString writeCause(int error, const QString& hostPath) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("the disk is full");
        case EROFS:
            return QStringLiteral("the disk is read-only");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("the folder is missing");
        case EACCES:
        case EPERM: {
            const QFileInfo file(hostPath);
            if (!QFileInfo(file.absolutePath()).isDir())
                return QStringLiteral("the folder is missing");
            if (file.exists() && !file.isWritable()) return QStringLiteral("the file is read-only");
            return QStringLiteral("the folder is read-only");
        }
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString replaceFile(const QString& hostPath, const QByteArray& bytes, const WriteFault& fault) {
    const QString name = QFileInfo(hostPath).fileName();
    // A link is written through to the file it leads to, which is replaced in its folder.
    QString target = hostPath;
    if (const QFileInfo link(hostPath); link.isSymLink() && link.exists())
        target = link.canonicalFilePath();
    auto failed = [&](int err) {
        return QStringLiteral("Cannot write %1: %2.").arg(name, writeCause(err, target));
    };
    struct stat st {};
    const bool existed = ::stat(native(target).constData(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode))
        return QStringLiteral("Cannot write %1: it is not a file.").arg(name);
    // A read-only file stays as it is, as it would if it were written in place.
    if (existed && ::access(native(target).constData(), W_OK) != 0) return failed(EACCES);

    TempFile temp(QFileInfo(target).absolutePath(), QFileInfo(target).fileName() + ".part");
    if (!temp.ok()) return failed(temp.error());
    if (const int err = temp.write(bytes.constData(), bytes.size(), fault)) return failed(err);
    const unsigned mode = existed ? unsigned(st.st_mode & 07777) : newFileMode();
    if (const int err = temp.finish(mode, fault)) return failed(err);
    if (const int err = temp.renameTo(target)) return failed(err);
    return {};
}

int removeLeftovers(const QString& hostFolder) {
    static const QRegularExpression kTemp(QStringLiteral("^\\.(create|.+\\.part)-[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QDir dir(hostFolder);
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!kTemp.match(name).hasMatch()) continue;
        const QByteArray path = native(dir.filePath(name));
        struct stat named {};
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode)) continue;
        const Fd f{::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
        if (f.fd < 0) continue;
        // A copy of the program that is still writing the file holds its lock.
        if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue;
        struct stat opened {};
        if (::fstat(f.fd, &opened) != 0 || ::lstat(path.constData(), &named) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
            continue;
        if (::unlink(path.constData()) == 0) ++removed;
    }
    return removed;
}

}  // namespace bs
