/*
 * Lists and copies the user's files through POSIX calls and Qt. Listings keep only regular files
 * and sort names without regard to case. stageCopy checks the source, then reads it in 64 KiB
 * pieces into a temporary file in a folder opened through the drive. renameIntoPlace moves that
 * file to its name and removes the other-case variants of the name, working through the folder
 * descriptor the temporary file holds. Failures become messages carrying the strerror text, and
 * disk-full errors are flagged apart from the rest.
 */
#include "platform/UserFiles.h"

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
        // Ties are broken by exact comparison, so the order is fixed: "A.jpg" sorts before "a.jpg"
        // because 'A' is below 'a'.
        return c != 0 ? c < 0 : a < b;
    });
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        // A negative value, which is how a failed open is stored, is never closed.
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FolderAccess folderAccess(const QString& hostFolder) {
    DIR* dir = ::opendir(native(hostFolder).constData());
    // errno is read straight after opendir. Any error other than EACCES or EPERM, such as ENOENT
    // or an I/O error, counts as Gone.
    if (!dir) return errno == EACCES || errno == EPERM ? FolderAccess::Closed : FolderAccess::Gone;
    ::closedir(dir);
    return FolderAccess::Open;
}

bool canEnterFolder(const QString& hostFolder) {
    const QByteArray path = native(hostFolder);
    // R_OK lets the folder be listed, and X_OK lets it be entered.
    return isFolder(hostFolder) && ::access(path.constData(), R_OK | X_OK) == 0;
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
    // Empty patterns between semicolons are skipped; with no patterns at all, no file matches.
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

StagedCopy stageCopy(const QString& sourceHost, const Beneath& drive, const QString& hostFolder) {
    StagedCopy result;
    const QString name = QFileInfo(sourceHost).fileName();
    ReadableFile in(sourceHost, kMaxUserFileBytes);
    switch (in.state()) {
        case FileState::Ok:
            break;
        case FileState::NotRegular:
            result.error = QStringLiteral("%1 is not a regular file and cannot be used.").arg(name);
            return result;
        case FileState::TooLarge:
            result.error =
                QStringLiteral("The file %1 is larger than 500 MB and cannot be used.").arg(name);
            return result;
        default:
            result.error = QStringLiteral("The file %1 can no longer be read: %2")
                               .arg(name, errorText(in.error() ? in.error() : ENOENT));
            return result;
    }

    // Each return below hands back the result with its message and disk-full flag; temp is set
    // only after a complete copy.
    auto fail = [&](int err, const QString& what) {
        result.error = what + errorText(err);
        result.diskFull = isDiskFull(err);
        return std::move(result);
    };
    const Fd folder{drive.open(hostFolder, O_PATH | O_DIRECTORY)};
    // drive.open gives a failed open as a negative errno, hence the negation.
    if (folder.fd < 0) return fail(-folder.fd, QStringLiteral("Cannot write the word's files: "));
    TempFile out(folder.fd, hostFolder, QStringLiteral("create"));
    if (!out.ok()) return fail(out.error(), QStringLiteral("Cannot write the word's files: "));

    for (;;) {
        // The file is read in 64 KiB pieces, so a large file never sits whole in memory.
        const FileBytes got = in.read(64 * 1024);
        if (!got.ok()) return fail(got.error, QStringLiteral("Cannot read %1: ").arg(name));
        // An empty read is the end of the file.
        if (got.bytes.isEmpty()) break;
        // The limit is checked again while copying, since the file may grow after it was opened.
        // With 499 MB written, a further 2 MB piece fails here and is never written.
        if (out.written() + got.bytes.size() > kMaxUserFileBytes)
            return fail(EFBIG, QStringLiteral("The file %1 grew too large: ").arg(name));
        if (const int err = out.write(got.bytes.constData(), got.bytes.size()))
            return fail(err, QStringLiteral("Cannot copy %1: ").arg(name));
    }
    // The copy keeps the ordinary permissions of a new file, not a temporary file's own.
    if (const int err = out.finish(newFileMode()))
        return fail(err, QStringLiteral("Cannot copy %1: ").arg(name));
    result.temp = std::move(out);
    return result;
}

QString renameIntoPlace(TempFile& temp, const QString& name) {
    // The same name in other letter cases: readers look names up without regard to case
    // and could find the old file first. Removed from the same folder, by descriptor.
    const Fd folder{::fcntl(temp.folder(), F_DUPFD_CLOEXEC, 0)};
    QList<QByteArray> others;
    // Variants are gathered before the rename. If the folder cannot be opened, none are gathered.
    if (DIR* dir = ::fdopendir(::openat(temp.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
        while (const dirent* e = ::readdir(dir)) {
            const QString other = QFile::decodeName(e->d_name);
            // For name "Cat.wav", "cat.WAV" is collected but "Cat.wav" is not, since the rename
            // replaces that one.
            if (other != name && other.compare(name, Qt::CaseInsensitive) == 0)
                others << QByteArray(e->d_name);
        }
        ::closedir(dir);
    }
    if (const int err = temp.renameTo(name))
        return QStringLiteral("Cannot write %1: %2").arg(name, errorText(err));
    for (const QByteArray& other : others) {
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW makes a link count as a link, so only regular files and links
        // themselves are removed, never a folder or a link's target.
        if (::fstatat(folder.fd, other.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlinkat(folder.fd, other.constData(), 0);
    }
    // Empty means success; a variant that could not be removed is not reported.
    return {};
}

}  // namespace bs
