/*
 * Reads and writes files in a folder by descriptor, so that what is checked is the file that is
 * then used. ReadableFile looks at a path, opens it without waiting and looks again at the
 * descriptor; readHead and readWhole read through it. Beneath keeps every lookup under one folder:
 * it tries openat2 with RESOLVE_BENEATH and otherwise walks the path one entry at a time,
 * following links itself and taking an absolute link only when it names a place inside the folder.
 * replaceFile writes a locked hidden TempFile beside the target, syncs it, sets its mode and
 * renames it over the old name. removeLeftovers deletes such temporary files whose lock no copy of
 * the program still holds.
 */
#include "platform/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace bs {

namespace {

// The bytes the system calls take for a path, in the file name encoding Qt uses.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd >= 0) ::close(fd);
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// A missing entry, or a path part that is no folder, counts as Missing; any other error (EACCES,
// EIO and so on) counts as Unreadable.
FileState stateOf(int err) {
    return err == ENOENT || err == ENOTDIR ? FileState::Missing : FileState::Unreadable;
}

// Reads up to `most` bytes from the current place of the file.
FileBytes readUpTo(int fd, qint64 most) {
    // The buffer grows one block at a time, so a small file never allocates all of `most`: for
    // most = 100000, the first read asks for 65536 bytes and the second for 34464. An error keeps
    // the bytes read so far but marks the result Unreadable.
    FileBytes out;
    out.state = FileState::Ok;
    QByteArray& b = out.bytes;
    constexpr qint64 kBlock = 64 * 1024;
    qint64 got = 0;
    while (got < most) {
        const qint64 want = std::min(kBlock, most - got);
        // Room for the next block is made before the read; resize(got) after the loop drops the
        // part a short read or end of file left unused.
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
    // O_NOCTTY keeps a terminal that took the file's place from becoming the program's controlling
    // terminal.
    fd_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        error_ = errno;
        state_ = stateOf(error_);
        return;
    }
    // Type and size are judged from the descriptor, so the limit applies to the file actually
    // opened. NotRegular and TooLarge leave error_ as it was.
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
    // Marked closed so that the destructor and ok() no longer see a descriptor.
    fd_ = -1;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The moved-from file is left with no descriptor, so only one of the two ever closes it.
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

// A failed open gives back its state and error with no bytes; otherwise reading goes on from where
// the last read stopped.
FileBytes ReadableFile::read(qint64 most) {
    if (!ok()) return {state_, {}, error_};
    return readUpTo(fd_, most);
}

bool isRegularFile(const QString& hostPath) {
    return regularFileSize(hostPath).has_value();
}

bool isFolder(const QString& hostPath) {
    struct stat st {};
    return ::stat(native(hostPath).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// stat follows links, so a link to a regular file counts as one and reports that file's size.
std::optional<qint64> regularFileSize(const QString& hostPath) {
    struct stat st {};
    if (::stat(native(hostPath).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return qint64(st.st_size);
}

namespace {
// Up to `most` bytes of a regular file; TooLarge when it holds more than `limit`, if given.
FileBytes readRegular(const QString& hostPath, qint64 most, std::optional<qint64> limit) {
    // With no limit given, the limit is the largest qint64, so the check at open never rejects the
    // file.
    ReadableFile f(hostPath, limit.value_or(std::numeric_limits<qint64>::max()));
    FileBytes out = f.read(most);
    // The check at open saw the size at that moment; more bytes than the limit mean the file grew
    // after it. For readWhole with limit 1000, up to 1001 bytes are read, and 1001 bytes give
    // TooLarge.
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

namespace {

// One fault function for the whole process, empty unless an InjectWriteFault is alive.
WriteFault& injected() {
    static WriteFault fault;
    return fault;
}

// A nonzero answer is taken as the error that step failed with; 0 lets the step go ahead.
int faultAt(WriteStep step, const QString& tempPath, qint64 written) {
    const WriteFault& f = injected();
    return f ? f(step, tempPath, written) : 0;
}

// When set, Beneath::open skips openat2 and always walks the path itself; it holds for every
// Beneath.
bool walkOnly = false;

// The components of a path, empty ones and "." left out.
std::vector<QByteArray> componentsOf(const QByteArray& path) {
    // For example, "a//./b/" gives {"a", "b"}; ".." is kept for the walk to handle.
    std::vector<QByteArray> out;
    for (const QByteArray& c : path.split('/'))
        if (!c.isEmpty() && c != ".") out.push_back(c);
    return out;
}

// The text of a link, or nothing when the entry is no link.
std::optional<QByteArray> linkText(int dir, const QByteArray& name) {
    // readlinkat does not end the text with a zero byte. A result that fills the whole buffer may
    // be cut short, so it counts as no link, and so does an entry that is no link (readlinkat
    // fails).
    QByteArray buf(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(dir, name.constData(), buf.data(), size_t(buf.size()));
    if (n < 0 || n >= buf.size()) return std::nullopt;
    buf.resize(n);
    return buf;
}

// More links than this on one way is a loop, as the kernel counts.
constexpr int kMaxLinks = 40;

// RESOLVE_BENEATH makes the kernel refuse any lookup that would leave dir, through "..", an
// absolute path or a link. RESOLVE_NO_MAGICLINKS refuses the kernel's special links. A mode is
// passed only with O_CREAT, because openat2 rejects a mode otherwise. Returns -1 with errno set on
// failure.
long openat2Call(int dir, const char* path, int flags, unsigned mode) {
    open_how how{};
    how.flags = std::uint64_t(unsigned(flags) | O_CLOEXEC);
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd = -1;
    do {
        fd = ::syscall(SYS_openat2, dir, path, &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

// The fault holds until this object is destroyed; the destructor empties it rather than bringing
// back an earlier one.
InjectWriteFault::InjectWriteFault(WriteFault fault) {
    injected() = std::move(fault);
}

InjectWriteFault::~InjectWriteFault() {
    injected() = {};
}

Beneath::Place::Place(Place&& other) noexcept
    : dir(std::exchange(other.dir, -1)),
      name(std::move(other.name)),
      hostFolder(std::move(other.hostFolder)),
      error(other.error) {}

// The descriptor this place held is closed before it takes the other's, which is left with none.
Beneath::Place& Beneath::Place::operator=(Place&& other) noexcept {
    if (this != &other) {
        if (dir >= 0) ::close(dir);
        dir = std::exchange(other.dir, -1);
        name = std::move(other.name);
        hostFolder = std::move(other.hostFolder);
        error = other.error;
    }
    return *this;
}

Beneath::Place::~Place() {
    if (dir >= 0) ::close(dir);
}

// Cleaned once, so holds() compares against a path with no trailing slash and no "." or ".."
// parts.
Beneath::Beneath(QString hostFolder) : folder_(QDir::cleanPath(std::move(hostFolder))) {}

void Beneath::useWalkOnly(bool on) {
    walkOnly = on;
}

// Only paths strictly under the folder: with folder "/d", "/d/x" is held, while "/d", "/dx" and
// "/d/../e" (cleaned to "/e") are not.
bool Beneath::holds(const QString& hostPath) const {
    return QDir::cleanPath(hostPath).startsWith(folder_ + '/');
}

// Resolves `relative` under the folder without the kernel following any link. Each folder is
// opened by descriptor from the one before, with O_NOFOLLOW, and links are read and replaced by
// their text. The result owns the descriptor of the folder that holds the last entry and gives
// that entry's name, or else an errno.
Beneath::Place Beneath::walk(const QByteArray& relative, bool followLast) const {
    Place out;
    // The folders open so far, the drive folder first: ".." goes back one, never past it.
    std::vector<Fd> dirs;
    dirs.push_back(Fd{::open(native(folder_).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)});
    if (dirs.back().fd < 0) {
        out.error = errno;
        return out;
    }
    std::vector<QByteArray> names;  // the path of the last folder under the drive folder
    // The folder's path as given and its real path, so an absolute link that names the folder
    // either way is accepted.
    std::vector<QByteArray> roots[2] = {componentsOf(native(folder_)), {}};
    if (const QByteArray real = native(QFileInfo(folder_).canonicalFilePath()); !real.isEmpty())
        roots[1] = componentsOf(real);
    std::vector<QByteArray> todo = componentsOf(relative);
    // Components are taken from the back, and a link's text is pushed back reversed, so it is
    // resolved before what followed the link.
    std::reverse(todo.begin(), todo.end());  // taken from the back
    int links = 0;
    while (!todo.empty()) {
        const QByteArray name = todo.back();
        todo.pop_back();
        if (name == "..") {
            if (dirs.size() == 1) {
                out.error = EXDEV;
                return out;
            }
            dirs.pop_back();
            names.pop_back();
            continue;
        }
        const int at = dirs.back().fd;
        const bool last = todo.empty();
        // The last entry is only looked at, never opened: it may be missing (a file to create) or
        // a file. A link is returned as it is when followLast is false.
        if (last) {
            struct stat st {};
            const bool there = ::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (!there && errno != ENOENT) {
                out.error = errno;
                return out;
            }
            if (!there || !S_ISLNK(st.st_mode) || !followLast) {
                // The place takes the descriptor over; the exchange keeps the Fd in dirs from
                // closing it.
                out.dir = std::exchange(dirs.back().fd, -1);
                out.name = name;
                QStringList parts{folder_};
                for (const QByteArray& n : names) parts << QFile::decodeName(n);
                out.hostFolder = parts.join('/');
                return out;
            }
        } else {
            // A link on the way fails here with ENOTDIR or ELOOP instead of being followed, and is
            // read below; any other error ends the walk.
            const int fd =
                ::openat(at, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                dirs.push_back(Fd{fd});
                names.push_back(name);
                continue;
            }
            if (errno != ENOTDIR && errno != ELOOP) {
                out.error = errno;
                return out;
            }
        }
        // A link (or, on the way, no folder at all).
        const auto text = linkText(at, name);
        // Neither a folder nor a readable link, so the path cannot go on through it.
        if (!text) {
            out.error = ENOTDIR;
            return out;
        }
        // The count covers the whole walk, so links that lead to each other end with ELOOP after
        // 40.
        if (++links > kMaxLinks) {
            out.error = ELOOP;
            return out;
        }
        std::vector<QByteArray> next = componentsOf(*text);
        // A relative link goes on from the current folder, and ".." in its text steps back up the
        // stack.
        if (text->startsWith('/')) {
            // Absolute: followed only when it names a place inside the drive folder, from
            // the drive folder on.
            bool inside = false;
            for (const auto& root : roots) {
                if (root.empty() || next.size() < root.size() ||
                    !std::equal(root.begin(), root.end(), next.begin()))
                    continue;
                // With folder "/d" and a link text of "/d/a/b", the root is stripped to leave {a,
                // b}, and the stack is cut back to the drive folder below.
                next.erase(next.begin(), next.begin() + std::ptrdiff_t(root.size()));
                inside = true;
                break;
            }
            if (!inside) {
                out.error = EXDEV;
                return out;
            }
            dirs.erase(dirs.begin() + 1, dirs.end());
            names.clear();
        }
        todo.insert(todo.end(), next.rbegin(), next.rend());
    }
    out.error = EISDIR;  // the drive folder itself, or a folder named by ".."
    return out;
}

// The folder and its slash are cut off: with folder "/d", "/d/a/b" is walked as "a/b".
Beneath::Place Beneath::locate(const QString& hostPath, bool followLast) const {
    if (!holds(hostPath)) {
        Place out;
        out.error = EXDEV;
        return out;
    }
    return walk(native(QDir::cleanPath(hostPath).mid(folder_.size() + 1)), followLast);
}

// Returns a descriptor, or a negative errno such as -EXDEV for a path outside the folder.
int Beneath::open(const QString& hostPath, int flags, unsigned mode) const {
    if (!holds(hostPath)) return -EXDEV;
    const QByteArray relative = native(QDir::cleanPath(hostPath).mid(folder_.size() + 1));
    // The kernel's own lookup is tried first; the walk below is used when it is switched off or
    // when the kernel refuses in a way the walk can sort out.
    if (!walkOnly) {
        const Fd root{::open(native(folder_).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
        if (root.fd < 0) return -errno;
        const long fd = openat2Call(root.fd, relative.constData(), flags, mode);
        if (fd >= 0) return int(fd);
        // EXDEV: an absolute link on the way (the kernel refuses them all beneath a folder),
        // or one that leads out; the walk tells which. ENOSYS: no openat2 in this kernel.
        // EAGAIN: a rename raced the resolution.
        if (errno != EXDEV && errno != ENOSYS && errno != EAGAIN) return -errno;
    }
    // The walk saw no link at the end, but one may take the entry's place before openat.
    // O_NOFOLLOW then fails with ELOOP and the path is walked again, four times at most.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Place p = walk(relative, true);
        if (!p.ok()) return -p.error;
        const int fd =
            ::openat(p.dir, p.name.constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
        if (fd >= 0) return fd;
        // The entry became a link since it was looked at: look again.
        if (errno != ELOOP) return -errno;
    }
    return -ELOOP;
}

// Returns 0 or a positive errno, unlike open. The last entry is not followed, so a link is removed
// and not its target. Anything but a file or a link, a fifo as well as a folder, is refused with
// EISDIR.
int Beneath::removeEntry(const QString& hostPath) const {
    const Place p = locate(hostPath, false);
    if (!p.ok()) return p.error;
    struct stat st {};
    if (::fstatat(p.dir, p.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return EISDIR;
    return ::unlinkat(p.dir, p.name.constData(), 0) == 0 ? 0 : errno;
}

// Words that finish a sentence such as "Cannot write x: ...", with the walk's own errors given in
// plain terms.
QString beneathCause(int error) {
    switch (error) {
        case EXDEV:
            return QStringLiteral("it is a link that leads outside the drive folder");
        case ELOOP:
            return QStringLiteral("it is a chain of links that never ends");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

TempFile::TempFile(const QString& hostFolder, const QString& stem) {
    // Opened only to get a descriptor of the folder; make takes its own copy, and this one closes
    // when the constructor ends.
    const Fd folder{::open(native(hostFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0) {
        error_ = errno;
        return;
    }
    make(folder.fd, hostFolder, stem);
}

TempFile::TempFile(int folderFd, const QString& hostFolder, const QString& stem) {
    make(folderFd, hostFolder, stem);
}

// The name is "." + stem + "-" followed by six random letters, created with O_EXCL and O_NOFOLLOW,
// so an existing file or a link in its place is never opened. A name already taken costs one of 64
// tries. dir_ is a duplicate, so the caller's folder descriptor may close before this file is
// done.
void TempFile::make(int folderFd, const QString& hostFolder, const QString& stem) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QString base = QDir(hostFolder).filePath('.' + stem + '-');
    if (const int err = faultAt(WriteStep::Create, base + "XXXXXX", 0)) {
        error_ = err;
        return;
    }
    dir_ = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (dir_ < 0) {
        error_ = errno;
        return;
    }
    std::random_device random;
    for (int attempt = 0; attempt < 64; ++attempt) {
        QByteArray name = native('.' + stem + '-');
        // sizeof counts the closing zero byte, so the letters are chosen from the 62 before it.
        for (int i = 0; i < 6; ++i) name.append(kLetters[random() % (sizeof kLetters - 1)]);
        const int fd = ::openat(dir_, name.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error_ = errno;
            break;
        }
        // Held from now until the file is renamed or removed. A starting copy of the
        // program may have taken the new file for a leftover in the instant before the
        // lock: then it has no name any more, and another is made.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat st {};
        // Holding the lock with no link count left means the file was removed as a leftover;
        // EAGAIN is kept in case no later try succeeds.
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            fd_ = fd;
            name_ = name;
            path_ = QDir(hostFolder).filePath(QFile::decodeName(name));
            error_ = 0;
            return;
        }
        ::close(fd);
        error_ = EAGAIN;
    }
    ::close(dir_);
    // No file was made, so the folder is not kept either.
    dir_ = -1;
}

TempFile::~TempFile() {
    drop();
}

TempFile::TempFile(TempFile&& other) noexcept
    : dir_(std::exchange(other.dir_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      path_(std::move(other.path_)),
      name_(std::move(other.name_)),
      written_(other.written_) {}

// This object's own unfinished file is deleted before it takes the other's.
TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        drop();
        dir_ = std::exchange(other.dir_, -1);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        path_ = std::move(other.path_);
        name_ = std::move(other.name_);
        written_ = other.written_;
    }
    return *this;
}

// Returns 0 or an errno. Writes in 64 KiB blocks until all is taken, going on after short writes.
// The fault hook is asked before each block with the total written so far, so a write can be made
// to fail part way. A write that takes nothing is answered with ENOSPC rather than tried forever.
int TempFile::write(const char* data, qint64 size) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    constexpr qint64 kBlock = 64 * 1024;
    qint64 done = 0;
    while (done < size) {
        if (const int err = faultAt(WriteStep::Write, path_, written_)) return err;
        const ssize_t w = ::write(fd_, data + done, size_t(std::min(kBlock, size - done)));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno;
        if (w == 0) return ENOSPC;
        done += w;
        written_ += w;
    }
    return 0;
}

// The data is forced to disk before the rename makes it the file under the real name. The mode is
// set only now, because the file was created 0600.
int TempFile::finish(unsigned mode) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    if (const int err = faultAt(WriteStep::Flush, path_, written_)) return err;
    if (::fsync(fd_) != 0) return errno;
    if (::fchmod(fd_, mode_t(mode)) != 0) return errno;
    return 0;
}

// Only the file-name part of `name` is used, and the rename is done within dir_, so the file never
// leaves its folder; renameat replaces an existing file of that name in one step. On failure the
// temporary file is deleted. Closing the descriptor afterwards releases the lock, and drop() no
// longer does anything.
int TempFile::renameTo(const QString& name) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    const QByteArray to = native(QFileInfo(name).fileName());
    int err = faultAt(WriteStep::Rename, path_, written_);
    if (!err && ::renameat(dir_, name_.constData(), dir_, to.constData()) != 0) err = errno;
    if (err) {
        drop();
        return err;
    }
    // The new name on disk too, before the write counts as done.
    const Fd dir{::openat(dir_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // A failed sync of the folder is not reported: the rename has already been made.
    if (dir.fd >= 0) ::fsync(dir.fd);
    ::close(fd_);
    ::close(dir_);
    fd_ = dir_ = -1;
    path_.clear();
    return 0;
}

// Deletes the unfinished file by its name in its folder; closing the descriptor releases its lock.
void TempFile::drop() {
    if (fd_ < 0) return;
    ::unlinkat(dir_, name_.constData(), 0);
    ::close(fd_);
    ::close(dir_);
    fd_ = dir_ = -1;
    path_.clear();
}

// The umask can only be read by setting it, so it is put back at once; with umask 022 a new file
// gets 0644.
unsigned newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// EACCES and EPERM are told apart by looking at the path again after the failure: a missing folder
// first, then a file that cannot be read, then one that cannot be written, else the folder.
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
        case EXDEV:
        case ELOOP:
            return beneathCause(error);
        case EACCES:
        case EPERM: {
            const QFileInfo file(hostPath);
            if (!QFileInfo(file.absolutePath()).isDir())
                return QStringLiteral("the folder is missing");
            if (file.exists() && !file.isReadable())
                return QStringLiteral("Brainsprout has no permission to read or write it");
            if (file.exists() && !file.isWritable()) return QStringLiteral("the file is read-only");
            return QStringLiteral("the folder is read-only");
        }
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Returns an empty string on success, otherwise a sentence for the user. The temporary file sits
// in the target's own folder, so the rename stays on one file system. Its stem is the name plus
// ".part", which removeLeftovers recognises.
QString replaceFile(const Beneath& folder, const QString& hostPath, const QByteArray& bytes) {
    const QString name = QFileInfo(hostPath).fileName();
    // A link is written through to the file it leads to, which is replaced in its folder;
    // everything from here on is done by descriptor, beneath the folder.
    const Beneath::Place place = folder.locate(hostPath, true);
    // Messages name the file actually written, which differs from hostPath when a link was
    // followed.
    const QString target =
        place.ok() ? QDir(place.hostFolder).filePath(QFile::decodeName(place.name)) : hostPath;
    auto failed = [&](int err) {
        return QStringLiteral("Cannot write %1: %2.").arg(name, writeCause(err, target));
    };
    if (!place.ok()) return failed(place.error);
    struct stat st {};
    const bool existed =
        ::fstatat(place.dir, place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (existed && !S_ISREG(st.st_mode))
        return QStringLiteral("Cannot write %1: it is not a file.").arg(name);
    // A read-only file stays as it is, as it would if it were written in place.
    if (existed && ::faccessat(place.dir, place.name.constData(), W_OK, AT_SYMLINK_NOFOLLOW) != 0)
        return failed(EACCES);

    TempFile temp(place.dir, place.hostFolder, QFile::decodeName(place.name) + ".part");
    if (!temp.ok()) return failed(temp.error());
    if (const int err = temp.write(bytes.constData(), bytes.size())) return failed(err);
    // An existing file keeps its permission bits: one at 0640 is still 0640 afterwards. A new file
    // gets the mode the umask allows.
    const unsigned mode = existed ? unsigned(st.st_mode & 07777) : newFileMode();
    if (const int err = temp.finish(mode)) return failed(err);
    if (const int err = temp.renameTo(QFile::decodeName(place.name))) return failed(err);
    return {};
}

QString replaceFile(const QString& hostPath, const QByteArray& bytes) {
    // The folder is the file's own, so a link that leads out of that folder is refused with EXDEV
    // rather than followed.
    return replaceFile(Beneath(QFileInfo(hostPath).absolutePath()), hostPath, bytes);
}

int removeLeftovers(const QString& hostFolder) {
    const Fd folder{::open(native(hostFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    // A folder that cannot be opened counts as holding no leftovers.
    return folder.fd < 0 ? 0 : removeLeftovers(folder.fd);
}

int removeLeftovers(int folderFd) {
    // Names such as ".create-" or ".<name>.part-", then six letters or digits, the form TempFile
    // gives its files.
    static const QRegularExpression kTemp(QStringLiteral("^\\.(create|.+\\.part)-[A-Za-z0-9]{6}$"));
    return removeUnheld(folderFd, kTemp, 0, {});
}

// Returns how many files were removed. All matching names are gathered before any removal, so
// unlinking does not disturb the directory listing.
int removeUnheld(int folderFd, const QRegularExpression& names, qint64 head,
                 const std::function<void(const QByteArray&)>& onEach) {
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return 0;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return 0;
    }
    QList<QByteArray> found;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (names.match(QFile::decodeName(name)).hasMatch()) found << name;
    }
    ::closedir(dir);
    int removed = 0;
    for (const QByteArray& name : found) {
        struct stat named {};
        // Only regular files, looked at without following a link.
        if (::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode))
            continue;
        const Fd f{
            ::openat(folderFd, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
        if (f.fd < 0) continue;
        // A copy of the program that is still writing the file holds its lock.
        if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue;
        struct stat opened {};
        // The name must still lead to the file that was opened and locked; a different file put
        // under that name since is left alone.
        if (::fstat(f.fd, &opened) != 0 ||
            ::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
            continue;
        // onEach sees up to `head` bytes of each file before it goes.
        if (onEach) onEach(readUpTo(f.fd, head).bytes);
        // The unlink is done while the lock is held, so a TempFile::make that was waiting for this
        // lock finds its file nameless and makes another.
        if (::unlinkat(folderFd, name.constData(), 0) == 0) ++removed;
    }
    return removed;
}

}  // namespace bs
