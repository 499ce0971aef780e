#include "shell/WordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/DriveC.h"
#include "shell/Screen.h"

namespace bs {

namespace {
// Windows-1252 bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr char16_t kHigh[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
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
                if (kHigh[i] == u && u != 0xFFFD) b = char(0x80 + i);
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

QString WordFiles::hostPath(const QString& path) const {
    const auto host = drive_.resolve(path);
    if (!host) throw RunTimeError("bad file name " + path.toStdString());
    return *host;
}

bool WordFiles::exists(const QString& path) const {
    return drive_.exists(path);
}

WordRecord WordFiles::read(const QString& path, int n) const {
    QFile f(hostPath(path));
    // Opening for random access creates a missing file, empty.
    if (!f.open(QIODevice::ReadWrite)) throw RunTimeError("path not found: " + path.toStdString());
    WordRecord r;
    if (n >= 1 && f.seek(qint64(n - 1) * kRecordBytes)) {
        const QByteArray b = f.read(kRecordBytes);
        if (b.size() == kRecordBytes) std::copy(b.begin(), b.end(), r.bytes.begin());
    }
    return r;
}

void WordFiles::write(const QString& path, int n, const WordRecord& r) const {
    if (n < 1) throw RunTimeError("bad record number");
    QFile f(hostPath(path));
    if (!f.open(QIODevice::ReadWrite)) throw RunTimeError("path not found: " + path.toStdString());
    const qint64 at = qint64(n - 1) * kRecordBytes;
    if (f.size() < at && !f.resize(at)) throw RunTimeError("disk full");
    if (!f.seek(at) || f.write(r.bytes.data(), kRecordBytes) != kRecordBytes)
        throw RunTimeError("disk full");
}

void WordFiles::copy(const QString& from, const QString& to) const {
    const QString src = hostPath(from);
    const QString dst = hostPath(to);
    if (!QFileInfo::exists(src)) throw RunTimeError("file not found: " + from.toStdString());
    const QString tmp = dst + ".copying";
    QFile::remove(tmp);
    if (!QFile::copy(src, tmp)) throw RunTimeError("path not found: " + to.toStdString());
    // Replace in one step, so a list is never left half written.
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(dst).constData()) != 0) {
        QFile::remove(tmp);
        throw RunTimeError("permission denied: " + to.toStdString());
    }
}

QChar readAccentLetter(const WordFiles& files) {
    return files.read(wordfile::kDatabase1, 1).accentLetter();
}

QString writeWholeFile(const QString& hostPath, const QByteArray& bytes) {
    QSaveFile f(hostPath);
    const QString name = QFileInfo(hostPath).fileName();
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(name, f.errorString());
    if (f.write(bytes) != bytes.size()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(name, why);
    }
    if (!f.commit()) return QStringLiteral("Cannot write %1: %2").arg(name, f.errorString());
    return {};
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
