#pragma once
// Files the program reads from the drive or the user's folders, and files it replaces
// whole. Every read goes through here: only regular files are read, an open never waits (a
// FIFO or a device put in a file's place would hold the program for good, or never end),
// and nothing is read beyond a limit. Every whole-file write goes through here too: the
// new bytes go to a temporary file of their own, locked while it is written, flushed to
// disk and renamed into place, so a failed write leaves the old file byte for byte and a
// write cut short leaves only a temporary file that the next start can tell from a live one.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>

namespace bs {

// The largest files read whole. A word's picture, recording or clip, or a story page's, is
// far smaller; anything larger is a mistake (or a sparse or endless file) and would exhaust
// the memory.
inline constexpr qint64 kMaxPictureBytes = 50LL * 1024 * 1024;
inline constexpr qint64 kMaxRecordingBytes = 100LL * 1024 * 1024;
// A word's clip is a few megabytes; it is played, not read whole, but a file far beyond
// any clip is a mistake too.
inline constexpr qint64 kMaxVideoBytes = 500LL * 1024 * 1024;

enum class FileState {
    Ok,
    Missing,     // no such file, or a folder on the way is missing
    NotRegular,  // a folder, pipe, device or socket
    TooLarge,    // a regular file over the limit
    Unreadable,  // there, but the system refused it (see error)
};

struct FileBytes {
    FileState state = FileState::Missing;
    QByteArray bytes;
    int error = 0;  // the system's error number, with Unreadable
    bool ok() const { return state == FileState::Ok; }
};

// A regular file opened for reading: the one way a file from outside is opened. The open
// never waits (a FIFO or device swapped in after a look would hold the program for good),
// what was opened is checked on the descriptor itself, and a file over the limit is not
// opened at all. The descriptor closes with the object.
class ReadableFile {
  public:
    ReadableFile() = default;
    ReadableFile(const QString& hostPath, qint64 limit);
    ~ReadableFile();
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool ok() const { return state_ == FileState::Ok; }
    FileState state() const { return state_; }
    int error() const { return error_; }  // the system's error number, with Unreadable
    int fd() const { return fd_; }
    qint64 size() const { return size_; }  // as the descriptor gave it at the open
    // Up to `most` bytes from the current place; state Unreadable on a read error.
    FileBytes read(qint64 most);

  private:
    int fd_ = -1;
    FileState state_ = FileState::Missing;
    int error_ = 0;
    qint64 size_ = 0;
};

// A regular file, or a link that leads to one.
bool isRegularFile(const QString& hostPath);
// A folder, or a link that leads to one.
bool isFolder(const QString& hostPath);
// The size of a regular file (a link followed), or nothing for anything else.
std::optional<qint64> regularFileSize(const QString& hostPath);

// The first `most` bytes of a regular file (all of it when shorter): a list of records is
// read no further than its last record, however large the file claims to be.
FileBytes readHead(const QString& hostPath, qint64 most);
// A regular file of at most `limit` bytes, whole; TooLarge for a larger one.
FileBytes readWhole(const QString& hostPath, qint64 limit);

// The steps of a whole-file write, each of which a test can make fail.
enum class WriteStep {
    Create,  // the temporary file is made
    Write,   // a block is written (asked before each one)
    Flush,   // the file is flushed to disk
    Rename,  // the file is renamed into place
};
// A write fault for tests: asked before each step of every write of a temporary file in
// this process, with the temporary file's path and the bytes written so far; a non-zero
// result fails that step with that error number. Set for the life of the object.
using WriteFault = std::function<int(WriteStep step, const QString& tempPath, qint64 written)>;
class InjectWriteFault {
  public:
    explicit InjectWriteFault(WriteFault fault);
    ~InjectWriteFault();
    InjectWriteFault(const InjectWriteFault&) = delete;
    InjectWriteFault& operator=(const InjectWriteFault&) = delete;
};

// A folder beneath which every file is written: each path under it is resolved by the
// kernel beneath the folder's descriptor (openat2 with RESOLVE_BENEATH), so no link, nor
// chain of links, dangling or not, leads a write out of it. On a kernel without openat2 the
// same is done by a walk from the folder's descriptor, one component at a time with
// O_NOFOLLOW, each link read and followed by hand. A link inside the folder that leads to a
// place inside it is followed, as it would be anywhere, also when its text is an absolute
// path (which the kernel's own resolution refuses beneath a folder: the walk then takes it).
class Beneath {
  public:
    explicit Beneath(QString hostFolder);
    const QString& folder() const { return folder_; }

    // Whether a host path lies in the folder by its text (links are not looked at).
    bool holds(const QString& hostPath) const;
    // Opens a file at a host path in the folder: a descriptor, or minus the error number.
    // EXDEV: the path, or a link on the way, leads out of the folder.
    int open(const QString& hostPath, int flags, unsigned mode = 0666) const;

    // The folder (open, as a descriptor) that holds the entry a path leads to, and the
    // entry's name there; with `followLast` a link at the end is followed too. A missing
    // last component is where it would be made.
    struct Place {
        int dir = -1;  // owned: closed with the place
        QByteArray name;
        QString hostFolder;  // the folder's path, for messages and names
        int error = 0;       // EXDEV: leads out of the folder
        Place() = default;
        Place(Place&& other) noexcept;
        Place& operator=(Place&& other) noexcept;
        ~Place();
        bool ok() const { return dir >= 0; }
    };
    Place locate(const QString& hostPath, bool followLast) const;

    // Removes a file or a link at a host path, the entry itself (never what a link leads
    // to): 0 or the error number (EISDIR for a folder, pipe or device, which stay).
    int removeEntry(const QString& hostPath) const;

    // For tests: resolve by the walk alone, as on a kernel without openat2.
    static void useWalkOnly(bool on);

  private:
    Place walk(const QByteArray& relative, bool followLast) const;
    QString folder_;
};

// Why a path beneath a folder cannot be opened, in words: a link out of the drive folder,
// a chain of links too long, else the system's reason.
QString beneathCause(int error);

// A temporary file in a folder, named ".<stem>-XXXXXX", held locked from its creation
// until it is renamed into place or dropped. Dropped (destroyed before being put in place)
// it is removed.
class TempFile {
  public:
    // No file.
    TempFile() = default;
    // A new file in a folder opened by its path; on failure ok() is false and error() says
    // why.
    TempFile(const QString& hostFolder, const QString& stem);
    // A new file in a folder already open (its descriptor is duplicated), of that path.
    TempFile(int folderFd, const QString& hostFolder, const QString& stem);
    ~TempFile();
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    int error() const { return error_; }
    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    // The folder it lies in, open while the file is.
    int folder() const { return dir_; }
    qint64 written() const { return written_; }

    // Appends bytes; 0 or the error number.
    int write(const char* data, qint64 size);
    // Flushes the file to disk and gives it these permission bits; 0 or the error number.
    int finish(unsigned mode);
    // Renames the file to `name` in its own folder (of a path, its last component), over
    // whatever entry has that name, and flushes the folder, then lets the lock go. 0 or the
    // error number; on failure the file is removed.
    int renameTo(const QString& name);
    // Removes the file now.
    void drop();

  private:
    void make(int folderFd, const QString& hostFolder, const QString& stem);
    int dir_ = -1;
    int fd_ = -1;
    int error_ = 0;
    QString path_;
    QByteArray name_;
    qint64 written_ = 0;
};

// The permission bits a new file gets (the user's file-creation mask applied).
unsigned newFileMode();

// Replaces the file at hostPath, beneath a folder, with bytes in one step (a link inside
// the folder is written through to the file it leads to, which is replaced in its folder;
// a link out of it is refused). Empty on success, else a message that names the file and
// says why, the old file then left byte for byte as it was.
QString replaceFile(const Beneath& folder, const QString& hostPath, const QByteArray& bytes);
// As above, beneath the file's own folder.
QString replaceFile(const QString& hostPath, const QByteArray& bytes);

// Removes from a folder the temporary files that writes of this program left when they
// were cut short (the program killed while writing): only files named as TempFile names
// them, and only those that no running copy of the program still holds. The number
// removed.
int removeLeftovers(const QString& hostFolder);
int removeLeftovers(int folderFd);
// The sweep beneath both: every regular file of the folder whose whole name matches, that
// no running copy of the program holds locked, is handed its first `head` bytes and then
// removed. The number removed.
int removeUnheld(int folderFd, const QRegularExpression& names, qint64 head,
                 const std::function<void(const QByteArray&)>& onEach);

// Why a write failed, in words a parent can act on.
QString writeCause(int error, const QString& hostPath);

}  // namespace bs
