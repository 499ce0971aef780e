#include "words/UserFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace bs {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString errorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isDiskFull(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

void sortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FolderAccess folderAccess(const QString& hostFolder) {
    DIR* dir = ::opendir(native(hostFolder).constData());
    if (!dir) return errno == EACCES || errno == EPERM ? FolderAccess::Closed : FolderAccess::Gone;
    ::closedir(dir);
    return FolderAccess::Open;
}

QStringList listFolders(const QString& hostFolder) {
    QStringList out;
    const QDir dir(hostFolder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (fi.isDir()) out << fi.fileName();
    sortNames(out);
    return out;
}

QStringList listFiles(const QString& hostFolder, const QString& patterns) {
    std::vector<QRegularExpression> matchers;
    for (const QString& p : patterns.split(';', Qt::SkipEmptyParts))
        matchers.emplace_back(QRegularExpression::wildcardToRegularExpression(p.trimmed()),
                              QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const QDir dir(hostFolder);
    // QDir's Files leave out FIFOs, sockets and devices; the stat makes sure of it, and
    // follows links to where they lead.
    for (const QString& name : dir.entryList(QDir::Files)) {
        const bool wanted = std::any_of(matchers.begin(), matchers.end(),
                                        [&](const auto& m) { return m.match(name).hasMatch(); });
        if (wanted && isRegularFile(dir.filePath(name))) out << name;
    }
    sortNames(out);
    return out;
}

StagedCopy stageCopy(const QString& sourceHost, const QString& hostFolder,
                     const WriteFault& fault) {
    StagedCopy result;
    const QString name = QFileInfo(sourceHost).fileName();
    // Non-blocking, so that a FIFO put in the file's place cannot hold the program; the
    // fstat then refuses anything that is not a regular file.
    Fd in{::open(native(sourceHost).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        result.error =
            QStringLiteral("The file %1 can no longer be read: %2").arg(name, errorText(errno));
        return result;
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = QStringLiteral("%1 is not a regular file and cannot be used.").arg(name);
        return result;
    }
    if (st.st_size > kMaxUserFileBytes) {
        result.error =
            QStringLiteral("The file %1 is larger than 500 MB and cannot be used.").arg(name);
        return result;
    }
    // Back to blocking reads for the copy itself.
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);

    TempFile out(hostFolder, QStringLiteral("create"));
    auto fail = [&](int err, const QString& what) {
        out.drop();
        result.error = what + errorText(err);
        result.diskFull = isDiskFull(err);
        return std::move(result);
    };
    if (!out.ok()) return fail(out.error(), QStringLiteral("Cannot write the word's files: "));

    std::vector<char> buf(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(in.fd, buf.data(), buf.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(errno, QStringLiteral("Cannot read %1: ").arg(name));
        if (got == 0) break;
        if (out.written() + got > kMaxUserFileBytes)
            return fail(EFBIG, QStringLiteral("The file %1 grew too large: ").arg(name));
        if (const int err = out.write(buf.data(), got, fault))
            return fail(err, QStringLiteral("Cannot copy %1: ").arg(name));
    }
    // The copy keeps the ordinary permissions of a new file, not a temporary file's own.
    if (const int err = out.finish(newFileMode()))
        return fail(err, QStringLiteral("Cannot copy %1: ").arg(name));
    result.temp = std::move(out);
    return result;
}

QString renameIntoPlace(TempFile& temp, const QString& name) {
    const QDir dir = QFileInfo(temp.path()).dir();
    if (const int err = temp.renameTo(dir.filePath(name)))
        return QStringLiteral("Cannot write %1: %2").arg(name, errorText(err));
    // The same name in other letter cases: readers look names up without regard to case
    // and could find the old file first.
    for (const QString& other : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (other != name && other.compare(name, Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(other));
    return {};
}

}  // namespace bs
