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
// Chunks looked at before the sound: a WAV has its format and a few notes (a fact, a list
// of names) before it, not thousands of chunks to walk through.
constexpr int kMostChunks = 64;
// The largest format chunk of a recording played: the largest real one (ADPCM with its
// table) is 50 bytes.
constexpr qint64 kMostFormatBytes = 1024;

constexpr int kPcm = 1, kMsAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11;

// The most frames a block of an ADPCM recording holds: its header (7 or 4 bytes a channel)
// gives one or two, every further byte two. 0 for a block too small to hold its header.
int adpcmFrames(const WavFormat& f) {
    const int head = f.tag == kMsAdpcm ? 7 : 4;
    const int data = f.blockAlign - head * f.channels;
    if (data < 0 || (f.tag == kImaAdpcm && data % (4 * f.channels) != 0)) return 0;
    return data * 2 / f.channels + (f.tag == kMsAdpcm ? 2 : 1);
}

}  // namespace

std::optional<WavHeader> readWavHeader(QIODevice& in) {
    char head[12];
    if (in.read(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<WavFormat> format;
    qint64 formatAt = 0, formatBytes = 0;
    for (int chunks = 0; chunks < kMostChunks; ++chunks) {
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
            // ADPCM gives its frames a block after the size of its extra fields (0: the
            // most its blocks hold).
            if (w.tag == kMsAdpcm || w.tag == kImaAdpcm)
                w.blockFrames = size >= 20 ? le16(f + 18) : 0;
            // Some writers leave these two at 0: the rest of the format says what they are.
            if (w.blockAlign == 0) w.blockAlign = w.channels * w.bits / 8;
            if (w.byteRate == 0) w.byteRate = quint32(w.rate) * quint32(w.blockAlign);
            format = w;
            formatAt = next - qint64(size) - (size & 1);
            formatBytes = size;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return std::nullopt;
            const qint64 left = in.size() - in.pos();
            return WavHeader{
                *format, std::clamp<qint64>(left, 0, size), size, formatAt, formatBytes, in.pos()};
        }
        if (!in.seek(next)) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> playableSeconds(const WavHeader& h) {
    const WavFormat& f = h.format;
    if (f.channels < 1 || f.channels > kMaxRecordingChannels || f.rate < kMinRecordingRate ||
        f.rate > kMaxRecordingRate || h.formatBytes > kMostFormatBytes)
        return std::nullopt;
    // Sound said to run past the end of the file: the file is not what its header says.
    if (h.statedDataBytes > h.dataBytes) return std::nullopt;
    qint64 frames = 0;
    switch (f.tag) {
        case kPcm:
        case kFloat:
        case kALaw:
        case kMuLaw: {
            const bool bitsOk = f.tag == kPcm
                                    ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                : f.tag == kFloat ? f.bits == 32
                                                  : f.bits == 8;
            if (!bitsOk || f.blockAlign != f.channels * f.bits / 8) return std::nullopt;
            frames = h.dataBytes / f.blockAlign;
            break;
        }
        case kMsAdpcm:
        case kImaAdpcm: {
            const int most = f.bits == 4 ? adpcmFrames(f) : 0;
            if (most == 0 || f.blockFrames < 0 || f.blockFrames > most) return std::nullopt;
            frames = h.dataBytes / f.blockAlign * (f.blockFrames ? f.blockFrames : most);
            break;
        }
        default:
            return std::nullopt;
    }
    const double seconds = double(frames) / f.rate;
    if (frames == 0 || seconds > kMaxRecordingSeconds) return std::nullopt;
    return seconds;
}

std::optional<double> wavSeconds(const QString& hostPath) {
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const auto h = readWavHeader(f);
    return h ? playableSeconds(*h) : std::nullopt;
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
