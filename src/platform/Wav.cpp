#include "platform/Wav.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace bs {

namespace {

quint32 le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 le16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

// The bytes of the format chunk read at most: the extensible header's sub-format lies at 24.
constexpr qint64 kFormatBytes = 40;

}  // namespace

std::optional<WavHeader> readWavHeader(QIODevice& in) {
    char head[12];
    if (in.read(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<WavFormat> format;
    for (;;) {
        char chunk[8];
        if (in.read(chunk, 8) != 8) return std::nullopt;
        const quint32 size = le32(chunk + 4);
        const qint64 next = in.pos() + qint64(size) + (size & 1);  // chunks are word-aligned
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char f[kFormatBytes] = {};
            if (size < 16 || in.read(f, std::min<qint64>(size, kFormatBytes)) < 16)
                return std::nullopt;
            WavFormat w;
            w.tag = le16(f);
            if (w.tag == 0xFFFE && size >= 26) w.tag = le16(f + 24);
            w.channels = le16(f + 2);
            w.rate = int(le32(f + 4));
            w.byteRate = le32(f + 8);
            w.blockAlign = le16(f + 12);
            w.bits = le16(f + 14);
            // Some writers leave these two at 0: the rest of the format says what they are.
            if (w.blockAlign == 0) w.blockAlign = w.channels * w.bits / 8;
            if (w.byteRate == 0) w.byteRate = quint32(w.rate) * quint32(w.blockAlign);
            format = w;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return std::nullopt;
            const qint64 left = in.size() - in.pos();
            return WavHeader{*format, std::clamp<qint64>(left, 0, size)};
        }
        if (!in.seek(next)) return std::nullopt;
    }
}

std::optional<double> wavSeconds(const QString& hostPath) {
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const auto h = readWavHeader(f);
    if (!h || h->format.byteRate == 0) return std::nullopt;
    return double(h->dataBytes) / double(h->format.byteRate);
}

QByteArray wavBytes(WavFormat format, const QByteArray& samples) {
    format.blockAlign = format.channels * format.bits / 8;
    format.byteRate = quint32(format.rate) * quint32(format.blockAlign);
    QByteArray b;
    b.reserve(44 + samples.size());
    auto u32 = [&](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    auto u16 = [&](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    b.append("RIFF");
    u32(36 + quint32(samples.size()));
    b.append("WAVEfmt ");
    u32(16);
    u16(quint16(format.tag));
    u16(quint16(format.channels));
    u32(quint32(format.rate));
    u32(format.byteRate);
    u16(quint16(format.blockAlign));
    u16(quint16(format.bits));
    b.append("data");
    u32(quint32(samples.size()));
    b.append(samples);
    return b;
}

}  // namespace bs
