// The WAV channel on SDL (dummy driver): what it tells of the sound it plays, whole or
// still being converted, and how a file it cannot read or a stop is told.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "platform/RealPlatform.h"
#include "platform/Wav.h"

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
            ASSERT_TRUE(audio.start(path));
            EXPECT_NEAR(audio.remaining(), r.seconds, 0.05) << r.seconds << " s, play " << play;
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
        EXPECT_TRUE(audio.start(out.fileName())) << name;
        EXPECT_NEAR(audio.remaining(), 0.6, 0.05) << name;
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
        EXPECT_FALSE(audio.start(path)) << path.toStdString();
        EXPECT_NEAR(audio.remaining(), kChimeSeconds, 0.02) << path.toStdString();
    }
    audio.close();
    EXPECT_EQ(audio.remaining(), 0.0);  // a closed device plays nothing
}

}  // namespace
}  // namespace bs
