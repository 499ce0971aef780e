// The WAV reader and writer: what a header says, as the player and the simulated sound
// take it, for the files the writer makes and for the odd ones other writers make.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/Wav.h"
#include "support/SimApp.h"
#include "support/WavCases.h"

namespace bs {
namespace {

// Header fields, at their offsets in a plain 44-byte header.
constexpr int kByteRateAt = 28;
constexpr int kBlockAlignAt = 32;

QByteArray withZero(QByteArray wav, int offset, int bytes) {
    wav.replace(offset, bytes, QByteArray(bytes, '\0'));
    return wav;
}

std::optional<WavHeader> header(const QByteArray& bytes) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    auto h = readWavHeader(in);
    // The reader leaves the device at the first byte of the sound.
    if (h) {
        EXPECT_EQ(bytes.mid(int(in.pos()), 4), QByteArray("\x11\x22\x33\x44", 4));
    }
    return h;
}

// One second of 16-bit stereo at 11025 Hz whose sound starts with 11 22 33 44.
QByteArray stereoSecond() {
    QByteArray samples(11025 * 4, '\0');
    samples.replace(0, 4, QByteArray("\x11\x22\x33\x44", 4));
    return wavBytes({.channels = 2, .rate = 11025, .bits = 16}, samples);
}

TEST(Wav, AHeaderTellsItsFormatAndHowMuchSoundTheFileHolds) {
    const QByteArray wav = stereoSecond();
    QByteArray extensible = wav;  // the format chunk grown to 40 bytes, sub-format PCM
    {
        QByteArray fmt = wav.mid(20, 16);
        qToLittleEndian<quint16>(0xFFFE, fmt.data());
        fmt += QByteArray("\x16\x00\x10\x00\x03\x00\x00\x00", 8);  // cbSize, bits, mask
        fmt += QByteArray("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(40, size.data());
        extensible = wav.left(12) + "fmt " + size + fmt + wav.mid(36);
    }
    // A chunk of odd size before the sound, padded to an even one.
    const QByteArray listed = wav.left(36) +
                              QByteArray(
                                  "LIST\x03\x00\x00\x00"
                                  "abc\x00",
                                  12) +
                              wav.mid(36);
    struct Row {
        const char* name;
        QByteArray bytes;
        qint64 dataBytes;
    };
    for (const Row& r :
         {Row{"as written", wav, 44100},
          Row{"block align 0", withZero(wav, kBlockAlignAt, 2), 44100},
          Row{"byte rate 0", withZero(wav, kByteRateAt, 4), 44100},
          Row{"cut short", wav.left(44 + 1000), 1000}, Row{"extensible", extensible, 44100},
          Row{"a chunk before the sound", listed, 44100}}) {
        const auto h = header(r.bytes);
        ASSERT_TRUE(h) << r.name;
        EXPECT_EQ(h->format.tag, 1) << r.name;
        EXPECT_EQ(h->format.channels, 2) << r.name;
        EXPECT_EQ(h->format.rate, 11025) << r.name;
        EXPECT_EQ(h->format.bits, 16) << r.name;
        EXPECT_EQ(h->format.blockAlign, 4) << r.name;
        EXPECT_EQ(h->format.byteRate, 44100u) << r.name;
        EXPECT_EQ(h->dataBytes, r.dataBytes) << r.name;
    }
}

TEST(Wav, WhatIsNoWavHasNoHeader) {
    const QByteArray wav = stereoSecond();
    for (const auto& [name, bytes] :
         {std::pair{"empty", QByteArray()},
          std::pair{"an AVI", QByteArray("RIFF\x10\0\0\0AVI junk", 16)},
          std::pair{"sound before its format", wav.left(12) + wav.mid(36)},
          std::pair{"a format chunk cut short", wav.left(30)}})
        EXPECT_FALSE(header(bytes)) << name;
}

TEST(Wav, TheLengthOfAFileWhoseHeaderLeavesOutItsRates) {
    QTemporaryDir dir;
    const QByteArray wav = stereoSecond();
    for (const auto& [name, bytes] :
         {std::pair{"as written", wav}, std::pair{"block align 0", withZero(wav, kBlockAlignAt, 2)},
          std::pair{"byte rate 0", withZero(wav, kByteRateAt, 4)}}) {
        QFile f(dir.filePath("t.wav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(wavSeconds(f.fileName()), 1.0) << name;
    }
    EXPECT_FALSE(wavSeconds(dir.filePath("missing.wav")));
}

// The simulated channel plays a recording for the length the real one plays it, and counts
// what the real one will not play as missing: the chime, and "missing" in the trace.
TEST(Wav, TheChannelPlaysEveryVoiceFormatAndCountsAHeaderThatLiesAsMissing) {
    test::SimApp app;
    const QString folder = app.host("c:\\twdemo\\wv");
    std::vector<test::WavCase> cases = test::playableWavs();
    for (test::WavCase& c : test::hostileWavs()) cases.push_back(std::move(c));
    int n = 0;
    for (const test::WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString drivePath = QString("c:\\twdemo\\wv\\case%1.wav").arg(++n);
        app.testRecording(drivePath);
        ASSERT_FALSE(test::writeWavCase(folder, c, QString("case%1.wav").arg(n)).isEmpty());
        const std::optional<double> seconds = wavSeconds(app.host(drivePath));
        if (c.seconds > 0) {
            ASSERT_TRUE(seconds);
            EXPECT_NEAR(*seconds, c.seconds, 1e-9);
        } else {
            EXPECT_FALSE(seconds);
        }
        app.sim().gate().run([&] { app.app().sound().playNow(drivePath); });
        EXPECT_EQ(app.sounds().back().fields.size() == 5, c.seconds == 0);  // "missing"
        EXPECT_NEAR(app.sim().audio().remaining(), c.seconds > 0 ? c.seconds : kChimeSeconds, 1e-6);
    }
}

}  // namespace
}  // namespace bs
