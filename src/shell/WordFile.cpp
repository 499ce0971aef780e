#include "shell/WordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/DriveC.h"
#include "platform/SafeFile.h"
#include "shell/Screen.h"

namespace bs {

namespace {
// Windows-1252 bytes 0x80..0x9F; the rest of the page is Latin-1. The five bytes the page
// leaves undefined stand for the C1 controls of the same number, as Windows converts them,
// so every byte of a file comes back unchanged.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QByteArray toCp1252(const QString& s) {
    QByteArray out;
    out.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHigh[i] == u) b = char(0x80 + i);
        }
        out.append(b);
    }
    return out;
}

QString fromCp1252(QByteArrayView b) {
    QString out(b.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char ch : b) {
        const auto u = quint8(ch);
        *to++ = u >= 0x80 && u < 0xA0 ? QChar(kHigh[u - 0x80]) : QChar(u);
    }
    return out;
}

QString fixedWord(const QString& w) {
    return w.left(kWordWidth).leftJustified(kWordWidth, ' ');
}

QString WordRecord::word() const {
    return fromCp1252(QByteArrayView(bytes.data(), kWordWidth));
}

void WordRecord::setWord(const QString& w) {
    const QByteArray b = toCp1252(fixedWord(w));
    std::copy(b.begin(), b.begin() + kWordWidth, bytes.begin());
}

QChar WordRecord::accentLetter() const {
    return fromCp1252(QByteArray(1, bytes[12]))[0];
}

void WordRecord::setAccentLetter(QChar c) {
    bytes[12] = toCp1252(QString(c))[0];
}

WordRecord WordRecord::withWord(const QString& w) {
    WordRecord r;
    r.setWord(w);
    return r;
}

namespace {

std::string name(const QString& path) {
    return path.toStdString();
}

std::string cause(int err) {
    return std::strerror(err);
}

// A folder, pipe, device or socket in a word file's place.
RunTimeError notAWordFile(const QString& path) {
    return RunTimeError(name(path) + " is not a word file (it is a folder, a pipe or a device)");
}

void checkRecordNumber(int n) {
    if (n < 1 || n > kRecordsPerFile) throw RunTimeError("bad record number " + std::to_string(n));
}

// Why a word file cannot be read, in words that say what is wrong with it.
RunTimeError cannotRead(const QString& path, int err) {
    if (err == EACCES || err == EPERM)
        return RunTimeError("cannot read " + name(path) +
                            ": Brainsprout has no permission to read it");
    return RunTimeError("cannot read " + name(path) + ": " + cause(err));
}

// A word file opened for writing, beneath the drive folder: never through a link that
// leads out of it, never a folder, pipe or device (nor opened, as opening some has
// effects), never waited on.
class WriteFd {
  public:
    WriteFd(const Beneath& drive, const QString& host) {
        {
            const Beneath::Place place = drive.locate(host, true);
            struct stat st {};
            if (place.ok() &&
                ::fstatat(place.dir, place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISREG(st.st_mode)) {
                regular_ = false;
                err_ = EISDIR;
                return;
            }
        }
        for (int attempt = 0; attempt < 4 && fd_ < 0; ++attempt) {
            fd_ = drive.open(host, O_RDWR | O_NONBLOCK);
            existed_ = fd_ >= 0;
            if (fd_ == -ENOENT) fd_ = drive.open(host, O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK);
            if (fd_ != -EEXIST) break;  // made by another copy in between: open it again
        }
        if (fd_ < 0) {
            err_ = -fd_;
            fd_ = -1;
            return;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            err_ = EISDIR;
            regular_ = false;
            return;
        }
        size_ = st.st_size;
    }
    ~WriteFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriteFd(const WriteFd&) = delete;
    WriteFd& operator=(const WriteFd&) = delete;
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int error() const { return err_; }
    bool regular() const { return regular_; }
    bool existed() const { return existed_; }
    qint64 size() const { return size_; }

  private:
    int fd_ = -1;
    int err_ = 0;
    bool regular_ = true;
    bool existed_ = false;
    qint64 size_ = 0;
};

// Reads up to n bytes at an offset (fewer at the end of the file).
QByteArray readAt(int fd, qint64 at, qint64 n) {
    QByteArray out(n, '\0');
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, out.data() + got, size_t(n - got), off_t(at + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += r;
    }
    out.resize(got);
    return out;
}

}  // namespace

QString WordFiles::hostPath(const QString& path) const {
    const auto host = drive_.resolve(path);
    if (!host) throw RunTimeError("bad file name " + path.toStdString());
    return *host;
}

QString WordFiles::hostPathForWrite(const QString& path) const {
    const auto host = drive_.resolveForWrite(path);
    if (!host)
        throw RunTimeError("cannot write " + name(path) + ": " +
                           drive_.refusal(path).toStdString());
    return *host;
}

bool WordFiles::exists(const QString& path) const {
    return drive_.exists(path);
}

namespace {
// A word file that did not open for reading records: a missing file is created empty, as
// opening for random access does (where the folder cannot take it there is simply nothing
// to read), and every record reads as no word; anything else is an error.
void openFailed(const DriveC& drive, const ReadableFile& f, const QString& host,
                const QString& path) {
    if (f.state() == FileState::NotRegular) throw notAWordFile(path);
    if (f.state() != FileState::Missing) throw cannotRead(path, f.error());
    if (!isFolder(QFileInfo(host).absolutePath()))
        throw RunTimeError("path not found: " + name(path));
    if (const auto w = drive.resolveForWrite(path)) {
        const int fd = drive.beneath().open(*w, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
}

// A word file is read no further than its records, however large it is.
constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();
}  // namespace

WordRecord WordFiles::read(const QString& path, int n) const {
    checkRecordNumber(n);
    const QString host = hostPath(path);
    const ReadableFile f(host, kAnySize);
    WordRecord r;
    if (!f.ok()) {
        openFailed(drive_, f, host, path);
        return r;
    }
    const QByteArray b = readAt(f.fd(), qint64(n - 1) * kRecordBytes, kRecordBytes);
    if (b.size() == kRecordBytes) std::copy(b.begin(), b.end(), r.bytes.begin());
    return r;
}

std::vector<WordRecord> WordFiles::readRecords(const QString& path) const {
    std::vector<WordRecord> records(kRecordsPerFile);
    const QString host = hostPath(path);
    const ReadableFile f(host, kAnySize);
    if (!f.ok()) {
        openFailed(drive_, f, host, path);
        return records;
    }
    const QByteArray b = readAt(f.fd(), 0, qint64(kRecordsPerFile) * kRecordBytes);
    // A record cut short by the end of the file reads as no word, as read gives it.
    for (qsizetype i = 0; (i + 1) * kRecordBytes <= b.size(); ++i)
        std::copy(b.begin() + i * kRecordBytes, b.begin() + (i + 1) * kRecordBytes,
                  records[size_t(i)].bytes.begin());
    return records;
}

void WordFiles::write(const QString& path, int n, const WordRecord& r) const {
    checkRecordNumber(n);
    const QString host = hostPathForWrite(path);
    const Beneath drive = drive_.beneath();
    WriteFd f(drive, host);
    auto failed = [&](int err) {
        return RunTimeError("cannot write " + name(path) + ": " +
                            writeCause(err, host).toStdString());
    };
    if (!f.ok()) {
        if (!f.regular()) throw notAWordFile(path);
        if (f.error() == ENOENT) throw RunTimeError("path not found: " + name(path));
        throw failed(f.error());
    }
    // A record that cannot be written whole leaves the file as it was: its old length, and
    // no file at all where there was none.
    auto undo = [&](int err) {
        if (!f.existed()) {
            const Beneath::Place made = drive.locate(host, true);
            if (made.ok()) ::unlinkat(made.dir, made.name.constData(), 0);
        } else {
            [[maybe_unused]] const int cut = ::ftruncate(f.fd(), off_t(f.size()));
        }
        return failed(err);
    };
    const qint64 at = qint64(n - 1) * kRecordBytes;
    const QByteArray old = readAt(f.fd(), at, kRecordBytes);
    if (f.size() < at && ::ftruncate(f.fd(), off_t(at)) != 0) throw undo(errno);
    const ssize_t w = ::pwrite(f.fd(), r.bytes.data(), kRecordBytes, off_t(at));
    if (w != kRecordBytes) {
        const int err = w < 0 ? errno : ENOSPC;
        // A write cut short puts the record's old bytes back.
        if (w > 0 && !old.isEmpty()) [[maybe_unused]]
            const ssize_t back = ::pwrite(f.fd(), old.constData(), old.size(), off_t(at));
        throw undo(err);
    }
}

QByteArray WordFiles::readAll(const QString& path) const {
    // No further than a word file's last record, whatever the file holds after it.
    const FileBytes f = readHead(hostPath(path), qint64(kRecordsPerFile) * kRecordBytes);
    switch (f.state) {
        case FileState::Ok:
            return f.bytes;
        case FileState::Missing:
            return {};
        case FileState::NotRegular:
            throw notAWordFile(path);
        default:
            throw cannotRead(path, f.error);
    }
}

QString WordFiles::replace(const QString& path, const QByteArray& bytes) const {
    const auto host = drive_.resolveForWrite(path);
    if (!host) return QStringLiteral("Cannot write %1: %2.").arg(path, drive_.refusal(path));
    return replaceAt(*host, bytes);
}

QString WordFiles::replaceAt(const QString& hostPath, const QByteArray& bytes) const {
    return replaceFile(drive_.beneath(), hostPath, bytes);
}

bool WordFiles::remove(const QString& path) const {
    // The entry itself (a link included) is removed, and only from a folder reached beneath
    // the drive folder.
    const auto host = drive_.resolve(path);
    return host && drive_.beneath().removeEntry(*host) == 0;
}

void WordFiles::copy(const QString& from, const QString& to) const {
    if (!exists(from)) throw RunTimeError("file not found: " + name(from));
    const QString err = replace(to, readAll(from));
    if (!err.isEmpty()) throw RunTimeError(err.toStdString());
}

QChar readAccentLetter(const WordFiles& files) {
    return files.read(wordfile::kDatabase1, 1).accentLetter();
}

QString writeWholeFile(const QString& hostPath, const QByteArray& bytes) {
    return replaceFile(hostPath, bytes);
}

std::optional<QString> wordMediaPath(const QString& word, MediaKind kind) {
    const QString w = word.trimmed();
    if (w.isEmpty() || w.startsWith('.')) return std::nullopt;
    for (QChar c : w) {
        const bool plain = c.isLetterOrNumber() || c == ' ' || c == '\'' || c == '-';
        if (!plain) return std::nullopt;
    }
    const char* ext = kind == MediaKind::Picture     ? ".jpg"
                      : kind == MediaKind::Recording ? ".wav"
                                                     : ".avi";
    return QStringLiteral("c:\\twdemo\\av\\") + w + QLatin1String(ext);
}

}  // namespace bs
