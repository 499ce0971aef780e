// The WAV channel on SDL (dummy driver): what it tells of the sound it plays, whole or
// still being converted, and how a file it cannot read or a stop is told.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "platform/RealPlatform.h"
#include "platform/Wav.h"
#include "support/WavCases.h"

namespace bs {
namespace {

// A 16-bit PCM WAV of a tone: `seconds` long at `rate`, mono or stereo.
QString writeWav(const QTemporaryDir& dir, const QString& name, double seconds, int rate,
                 int channels) {
    const int frames = int(seconds * rate);
    QByteArray data(frames * channels * 2, '\0');
    for (int i = 0; i < frames * channels; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(i * 0.05)), data.data() + 2 * i);
    const QByteArray wav = wavBytes({.channels = channels, .rate = rate, .bits = 16}, data);
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
    return path;
}

// A start, and what is left of the recording right after it. The dummy device plays in
// real time: what it played while the test ran (tens of ms on a loaded machine) is
// allowed for, and no more.
struct Look {
    bool started;
    double left, took;
};
Look startAndLook(SdlAudio& audio, const QString& path) {
    QElapsedTimer t;
    t.start();
    const bool started = audio.start(path);
    const double left = audio.remaining();
    return {started, left, double(t.nsecsElapsed()) / 1e9};
}
void expectLeft(const Look& look, double want, double tolerance) {
    EXPECT_LE(look.left, want + tolerance);
    EXPECT_GE(look.left, want - look.took - tolerance);
}

TEST(SdlAudio, TellsWhatIsLeftOfARecordingFromItsStartWhateverItsLengthAndFormat) {
    QTemporaryDir dir;
    SdlAudio audio;
    ASSERT_FALSE(audio.driver().isEmpty());
    struct Row {
        double seconds;
        int rate, channels;
    };
    // A letter's voice, a stereo clip at another rate, and the long song (converted in
    // chunks: what is left is told whole before the converting is done).
    for (const Row& r : {Row{0.6, 22050, 1}, Row{1.5, 44100, 2}, Row{27.5, 22050, 1}}) {
        const QString path =
            writeWav(dir, QString("t%1.wav").arg(r.seconds), r.seconds, r.rate, r.channels);
        for (int play = 0; play < 2; ++play) {  // the second play may come from the cache
            SCOPED_TRACE(testing::Message() << r.seconds << " s, play " << play);
            const Look look = startAndLook(audio, path);
            ASSERT_TRUE(look.started);
            expectLeft(look, r.seconds, 0.05);
            EXPECT_TRUE(audio.busy());
            audio.stop();
            EXPECT_EQ(audio.remaining(), 0.0);
        }
    }
}

// Some writers leave the header's block align or byte rate at 0: the rest of the format
// says what they are, and the recording plays, not the chime.
TEST(SdlAudio, PlaysARecordingWhoseHeaderLeavesOutItsRates) {
    QTemporaryDir dir;
    SdlAudio audio;
    const QString plain = writeWav(dir, "plain.wav", 0.6, 22050, 1);
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    for (const auto& [name, offset, bytes] :
         {std::tuple{"block align 0", 32, 2}, std::tuple{"byte rate 0", 28, 4}}) {
        QFile out(dir.filePath(QString(name) + ".wav"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(wav).replace(offset, bytes, QByteArray(bytes, '\0')));
        out.close();
        SCOPED_TRACE(name);
        const Look look = startAndLook(audio, out.fileName());
        EXPECT_TRUE(look.started);
        expectLeft(look, 0.6, 0.05);
        audio.stop();
    }
}

TEST(SdlAudio, AFileItCannotReadPlaysTheChimeAndSaysSo) {
    QTemporaryDir dir;
    SdlAudio audio;
    QFile junk(dir.filePath("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF....WAVEjunk");
    junk.close();
    for (const QString& path : {dir.filePath("missing.wav"), junk.fileName(), QString()}) {
        SCOPED_TRACE(path.toStdString());
        const Look look = startAndLook(audio, path);
        EXPECT_FALSE(look.started);
        expectLeft(look, kChimeSeconds, 0.02);
    }
    audio.close();
    EXPECT_EQ(audio.remaining(), 0.0);  // a closed device plays nothing
}

// Peak memory of this process so far, in MB.
double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024;
}

// Every format the channel plays plays for its length; a header that lies (a rate of 1 Hz,
// absurd channels or bits, sound past the end of the file, 95 MB of it) counts as a
// missing recording: the chime, at once, and memory within a few MB of a normal
// recording's whatever the header says.
TEST(SdlAudio, PlaysEveryVoiceFormatAndCountsAHeaderThatLiesAsMissing) {
    QTemporaryDir dir;
    SdlAudio audio;
    ASSERT_FALSE(audio.driver().isEmpty());
    std::vector<test::WavCase> cases = test::playableWavs();
    for (test::WavCase& c : test::hostileWavs()) cases.push_back(std::move(c));
    const double peakBefore = peakMb();
    int n = 0;
    for (const test::WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = test::writeWavCase(dir.path(), c, QString("case%1.wav").arg(++n));
        ASSERT_FALSE(path.isEmpty());
        const Look look = startAndLook(audio, path);
        EXPECT_EQ(look.started, c.seconds > 0);
        EXPECT_LT(look.took, 1.0);  // no wait of the program's thread on a decode
        expectLeft(look, c.seconds > 0 ? c.seconds : kChimeSeconds, 0.03);
        audio.stop();
        QFile::remove(path);
    }
    // The longest recording played (the limit) takes about 5 MB converted.
    EXPECT_LT(peakMb() - peakBefore, 32.0);
}

// A FIFO in a recording's place, put there before its first play or swapped in for a
// recording played before, is never opened to wait on: it counts as missing, at once.
TEST(SdlAudio, APipeInARecordingsPlaceIsMissingNeverAWait) {
    QTemporaryDir dir;
    SdlAudio audio;
    const QString fifo = dir.filePath("fifo.wav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // Short enough to be converted at its start, and kept for its next play.
    const QString swapped = writeWav(dir, "swapped.wav", 0.05, 22050, 1);
    ASSERT_TRUE(audio.start(swapped));
    ASSERT_TRUE(QFile::remove(swapped));
    ASSERT_EQ(::mkfifo(QFile::encodeName(swapped).constData(), 0644), 0);
    for (const QString& path : {fifo, swapped}) {
        SCOPED_TRACE(path.toStdString());
        const Look look = startAndLook(audio, path);
        EXPECT_FALSE(look.started);
        expectLeft(look, kChimeSeconds, 0.02);
    }
}

}  // namespace
}  // namespace bs
