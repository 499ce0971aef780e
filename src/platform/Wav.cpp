#include "platform/Wav.h"

#include <QFile>
#include <cstring>

namespace bs {

namespace {
quint32 le32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}
}  // namespace

std::optional<double> wavSeconds(const QString& hostPath) {
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    char head[12];
    if (f.read(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    quint32 byteRate = 0;
    while (true) {
        char chunk[8];
        if (f.read(chunk, 8) != 8) return std::nullopt;
        const quint32 size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || f.read(fmt, 16) != 16) return std::nullopt;
            byteRate = le32(fmt + 8);
            if (!f.seek(f.pos() + (size - 16) + (size & 1))) return std::nullopt;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A truncated file plays what it holds.
            const qint64 avail = f.size() - f.pos();
            const qint64 bytes = std::min<qint64>(size, avail);
            return double(bytes) / double(byteRate);
        } else {
            if (!f.seek(f.pos() + size + (size & 1))) return std::nullopt;
        }
    }
}

}  // namespace bs
