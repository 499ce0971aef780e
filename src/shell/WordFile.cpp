#include "shell/WordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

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

QString fromCp1252(const QByteArray& b) {
    QString out;
    out.reserve(b.size());
    for (char ch : b) {
        const auto u = quint8(ch);
        out.append(u >= 0x80 && u < 0xA0 ? QChar(kHigh[u - 0x80]) : QChar(u));
    }
    return out;
}

QString fixedWord(const QString& w) {
    return w.left(kWordWidth).leftJustified(kWordWidth, ' ');
}

QString WordRecord::word() const {
    return fromCp1252(QByteArray(bytes.data(), kWordWidth));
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

// An open word file: opened without waiting (a pipe or a device would block an ordinary
// open or read), and refused unless it is a regular file.
class WordFd {
  public:
    WordFd(const QString& host, int flags) {
        fd_ = ::open(QFile::encodeName(host).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
        err_ = fd_ < 0 ? errno : 0;
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
            err_ = EISDIR;
            regular_ = false;
        }
        if (fd_ >= 0) size_ = st.st_size;
    }
    ~WordFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    WordFd(const WordFd&) = delete;
    WordFd& operator=(const WordFd&) = delete;
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int error() const { return err_; }
    bool regular() const { return regular_; }
    qint64 size() const { return size_; }

  private:
    int fd_ = -1;
    int err_ = 0;
    bool regular_ = true;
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
    if (!host) throw RunTimeError("bad file name " + path.toStdString());
    return *host;
}

bool WordFiles::exists(const QString& path) const {
    return drive_.exists(path);
}

namespace {
// A word file that did not open for reading records: a missing file is created empty, as
// opening for random access does (where the folder cannot take it there is simply nothing
// to read), and every record reads as no word; anything else is an error.
void openFailed(const DriveC& drive, const WordFd& f, const QString& host, const QString& path) {
    if (!f.regular()) throw notAWordFile(path);
    if (f.error() != ENOENT) throw RunTimeError(cause(f.error()) + ": " + name(path));
    if (!QFileInfo(QFileInfo(host).absolutePath()).isDir())
        throw RunTimeError("path not found: " + name(path));
    if (const auto w = drive.resolveForWrite(path)) WordFd(*w, O_RDWR | O_CREAT);
}
}  // namespace

WordRecord WordFiles::read(const QString& path, int n) const {
    checkRecordNumber(n);
    const QString host = hostPath(path);
    WordFd f(host, O_RDONLY);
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
    WordFd f(host, O_RDONLY);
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
    const bool existed = QFileInfo::exists(host);
    WordFd f(host, O_RDWR | O_CREAT);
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
        if (!existed)
            ::unlink(QFile::encodeName(host).constData());
        else [[maybe_unused]]
            const int cut = ::ftruncate(f.fd(), off_t(f.size()));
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
            throw RunTimeError(cause(f.error) + ": " + name(path));
    }
}

QString WordFiles::replace(const QString& path, const QByteArray& bytes) const {
    const auto host = drive_.resolveForWrite(path);
    if (!host)
        return QStringLiteral("Cannot write %1: it lies outside the drive folder.").arg(path);
    if (QFileInfo(*host).exists() && !QFileInfo(*host).isFile())
        return QStringLiteral("Cannot write %1: it is not a file.").arg(path);
    return writeWholeFile(*host, bytes);
}

bool WordFiles::remove(const QString& path) const {
    const auto host = drive_.resolve(path);
    if (!host) return false;
    // The folder the entry lies in must be inside the drive; the entry itself (a link
    // included) is removed by name.
    const QString folder = QFileInfo(QFileInfo(*host).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || !drive_.contains(folder)) return false;
    const QFileInfo entry(*host);
    if (!entry.isSymLink() && !entry.isFile()) return false;
    return ::unlink(QFile::encodeName(*host).constData()) == 0;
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
