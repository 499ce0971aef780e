#pragma once
// Recordings as files: one of every format the sound channel plays, and headers that lie.
// The simulated and the real channel are tried on the same files, so both agree on what
// plays and for how long.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Wav.h"

namespace bs::test {

struct WavCase {
    const char* name;
    QByteArray bytes;
    double seconds = 0;      // as it plays; 0: counts as a missing recording
    qint64 sparseBytes = 0;  // the file grown (with a hole) to this size
};

// A WAV whose header says what it is given, whatever that is: a format chunk (with `extra`
// after its 16 bytes), then a data chunk that says it holds `statedData` bytes.
inline QByteArray rawWav(int tag, int channels, quint32 rate, int bits, int blockAlign,
                         const QByteArray& data, qint64 statedData = -1,
                         const QByteArray& extra = {}) {
    QByteArray b = wavBytes({.tag = tag, .channels = 1, .rate = 8000, .bits = 8}, data);
    const auto u16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    const auto u32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    const quint32 stated = quint32(statedData < 0 ? data.size() : statedData);
    u16(22, quint16(channels));
    u32(24, rate);
    u32(28, rate * quint32(std::max(blockAlign, 1)));
    u16(32, quint16(blockAlign));
    u16(34, quint16(bits));
    u32(40, stated);
    b.insert(36, extra);
    u32(16, 16 + quint32(extra.size()));
    u32(4, 4 + 8 + 16 + quint32(extra.size()) + 8 + stated);
    return b;
}

// `frames` frames of a quiet tone, each sample `bytes` wide (little-endian, signed but for
// 8 bits), `channels` to a frame.
inline QByteArray tone(int frames, int channels, int bytes) {
    QByteArray d(frames * channels * bytes, '\0');
    for (int i = 0; i < frames * channels; ++i) {
        const double v = 0.2 * std::sin(i * 0.05);
        if (bytes == 1) {
            d[i] = char(128 + int(v * 127));
        } else {
            const qint32 s = qint32(v * 2147483647.0);
            char full[4];
            qToLittleEndian(s, full);
            std::memcpy(d.data() + i * bytes, full + 4 - bytes, size_t(bytes));
        }
    }
    return d;
}

// One of every format the channel plays, each half a second or so.
inline std::vector<WavCase> playableWavs() {
    std::vector<WavCase> out;
    const auto pcm = [&](const char* name, int channels, int rate, int bits) {
        const int frames = rate / 2;
        out.push_back({name,
                       rawWav(1, channels, quint32(rate), bits, channels * bits / 8,
                              tone(frames, channels, bits / 8)),
                       0.5});
    };
    pcm("8-bit at 8 kHz", 1, 8000, 8);
    pcm("16-bit stereo at 44.1 kHz", 2, 44100, 16);
    pcm("24-bit at 22 kHz", 1, 22050, 24);
    pcm("32-bit stereo at 48 kHz", 2, 48000, 32);
    {
        QByteArray floats(11025 * 4, '\0');
        for (int i = 0; i < 11025; ++i)
            qToLittleEndian(float(0.2 * std::sin(i * 0.05)), floats.data() + 4 * i);
        out.push_back({"32-bit float", rawWav(3, 1, 22050, 32, 4, floats), 0.5});
    }
    out.push_back({"A-law", rawWav(6, 1, 8000, 8, 1, QByteArray(4000, char(0x55))), 0.5});
    out.push_back({"mu-law", rawWav(7, 1, 8000, 8, 1, QByteArray(4000, char(0x7f))), 0.5});
    {
        // IMA ADPCM: blocks of 256 bytes, each a 4-byte header and 505 frames.
        QByteArray block(256, char(0x71));
        block.replace(0, 4, QByteArray(4, '\0'));
        out.push_back({"IMA ADPCM",
                       rawWav(0x11, 1, 22050, 4, 256, block.repeated(22), -1,
                              QByteArray("\x02\x00\xf9\x01", 4)),  // cbSize 2, 505 frames
                       22 * 505 / 22050.0});
    }
    {
        // Microsoft ADPCM: its table of seven coefficient pairs; blocks of 256 bytes, each a
        // 7-byte header (predictor 0, delta 16, two samples) and 500 frames.
        QByteArray extra("\x20\x00\xf4\x01\x07\x00", 6);  // cbSize 32, 500 frames, 7 pairs
        for (const auto& [a, b] : {std::pair{256, 0},
                                   {512, -256},
                                   {0, 0},
                                   {192, 64},
                                   {240, 0},
                                   {460, -208},
                                   {392, -232}}) {
            char c[4];
            qToLittleEndian(qint16(a), c);
            qToLittleEndian(qint16(b), c + 2);
            extra.append(c, 4);
        }
        QByteArray block(256, char(0x12));
        block.replace(0, 7, QByteArray("\x00\x10\x00\x00\x00\x00\x00", 7));
        out.push_back({"Microsoft ADPCM",
                       rawWav(2, 1, 22050, 4, 256, block.repeated(22), -1, extra),
                       22 * 500 / 22050.0});
    }
    {
        // An extensible header whose sub-format is integer PCM.
        QByteArray extra("\x16\x00\x10\x00\x04\x00\x00\x00", 8);  // cbSize, bits, mask
        extra += QByteArray("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
        out.push_back(
            {"extensible", rawWav(0xFFFE, 1, 22050, 16, 2, tone(11025, 1, 2), -1, extra), 0.5});
    }
    // Some writers leave the block align at 0: the rest of the format says what it is.
    out.push_back({"block align 0", rawWav(1, 1, 22050, 16, 0, tone(11025, 1, 2)), 0.5});
    // The longest the channel plays.
    out.push_back({"at the length limit",
                   rawWav(1, 1, 8000, 8, 1, QByteArray(int(8000 * kMaxRecordingSeconds), '\x80')),
                   kMaxRecordingSeconds});
    return out;
}

// Headers the channel does not play: each counts as a missing recording, taking no more
// memory or time than a normal recording whatever it says.
inline std::vector<WavCase> hostileWavs() {
    const QByteArray second16 = tone(22050, 1, 2);
    const QByteArray k44(44000, '\0');
    const qint64 mb95 = 95LL * 1024 * 1024;
    QByteArray imaExtra("\x02\x00\xf9\x01", 4);
    return {
        {"1 Hz", rawWav(1, 1, 1, 16, 2, k44)},
        {"0 Hz", rawWav(1, 1, 0, 16, 2, k44)},
        {"a huge rate", rawWav(1, 1, 4000000000u, 16, 2, k44)},
        {"a rate above a sound card's", rawWav(1, 1, 1000000, 16, 2, k44)},
        {"0 channels", rawWav(1, 0, 22050, 16, 2, second16)},
        {"absurd channels", rawWav(1, 65535, 22050, 16, 2, second16)},
        {"six channels", rawWav(1, 6, 22050, 16, 12, second16)},
        {"0 bits", rawWav(1, 1, 22050, 0, 2, second16)},
        {"odd bits", rawWav(1, 1, 22050, 12, 2, second16)},
        {"absurd bits", rawWav(1, 1, 22050, 65535, 2, second16)},
        {"absurd block align", rawWav(1, 1, 22050, 16, 65535, second16)},
        {"ADPCM with block align 0", rawWav(0x11, 1, 22050, 4, 0, k44, -1, imaExtra)},
        {"ADPCM with an absurd block align", rawWav(0x11, 1, 22050, 4, 65532, k44, -1, imaExtra)},
        {"ADPCM with more frames a block than it holds",
         rawWav(0x11, 1, 22050, 4, 256, k44, -1, QByteArray("\x02\x00\x00\x10", 4))},
        {"data past the end of the file", rawWav(1, 1, 22050, 16, 2, second16, 50'000'000)},
        {"95 MB, 8-bit at 1000 Hz", rawWav(1, 1, 1000, 8, 1, {}, mb95), 0, 44 + mb95},
        {"95 MB, 8-bit at 8 kHz", rawWav(1, 1, 8000, 8, 1, {}, mb95), 0, 44 + mb95},
        {"past the length limit",
         rawWav(1, 1, 8000, 8, 1, QByteArray(int(8000 * (kMaxRecordingSeconds + 1)), '\x80'))},
        {"no sound", rawWav(1, 1, 22050, 16, 2, {})},
        {"MP3 in a WAV", rawWav(0x55, 1, 22050, 0, 1, k44)},
        {"float of 64 bits", rawWav(3, 1, 22050, 64, 8, second16)},
    };
}

// Writes a case as a file (grown sparse where it says) and returns its path.
inline QString writeWavCase(const QString& folder, const WavCase& c, const QString& name) {
    const QString path = folder + '/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(c.bytes);
    if (c.sparseBytes > 0) f.resize(c.sparseBytes);
    return path;
}

}  // namespace bs::test
