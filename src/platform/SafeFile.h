#pragma once
// Files the program reads from the drive or the user's folders, and files it replaces
// whole. Every read goes through here: only regular files are read, an open never waits (a
// FIFO or a device put in a file's place would hold the program for good, or never end),
// and nothing is read beyond a limit. Every whole-file write goes through here too: the
// new bytes go to a temporary file of their own, locked while it is written, flushed to
// disk and renamed into place, so a failed write leaves the old file byte for byte and a
// write cut short leaves only a temporary file that the next start can tell from a live one.

#include <QByteArray>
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
// The size of a regular file (a link followed), or nothing for anything else.
std::optional<qint64> regularFileSize(const QString& hostPath);

// The first `most` bytes of a regular file (all of it when shorter): a list of records is
// read no further than its last record, however large the file claims to be.
FileBytes readHead(const QString& hostPath, qint64 most);
// A regular file of at most `limit` bytes, whole; TooLarge for a larger one.
FileBytes readWhole(const QString& hostPath, qint64 limit);

// A write fault for tests: called before each block is written, and once more before the
// file is flushed to disk, with the bytes written so far; a non-zero result fails that step
// with that error number.
using WriteFault = std::function<int(qint64 written)>;

// A temporary file in a folder, named ".<stem>-XXXXXX", held locked from its creation
// until it is renamed into place or dropped. Dropped (destroyed before being put in place)
// it is removed.
class TempFile {
  public:
    // No file.
    TempFile() = default;
    // A new file; on failure ok() is false and error() says why.
    TempFile(const QString& hostFolder, const QString& stem);
    ~TempFile();
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    int error() const { return error_; }
    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    qint64 written() const { return written_; }

    // Appends bytes; 0 or the error number (the fault is asked before each block).
    int write(const char* data, qint64 size, const WriteFault& fault = {});
    // Flushes the file to disk and gives it these permission bits; 0 or the error number.
    int finish(unsigned mode, const WriteFault& fault = {});
    // Renames the file over hostPath (in the same folder) and flushes the folder, then
    // lets the lock go. 0 or the error number; on failure the file is removed.
    int renameTo(const QString& hostPath);
    // Removes the file now.
    void drop();

  private:
    int fd_ = -1;
    int error_ = 0;
    QString path_;
    qint64 written_ = 0;
};

// The permission bits a new file gets (the user's file-creation mask applied).
unsigned newFileMode();

// Replaces the file at hostPath with bytes in one step (a link is written through to the
// file it leads to). Empty on success, else a message that names the file and says why,
// the old file then left byte for byte as it was.
QString replaceFile(const QString& hostPath, const QByteArray& bytes, const WriteFault& fault = {});

// Removes from a folder the temporary files that writes of this program left when they
// were cut short (the program killed while writing): only files named as TempFile names
// them, and only those that no running copy of the program still holds. The number
// removed.
int removeLeftovers(const QString& hostFolder);

// Why a write failed, in words a parent can act on.
QString writeCause(int error, const QString& hostPath);

}  // namespace bs
