/*
 * Writes a decaying test tone as a 16-bit mono WAV through the program's wavBytes. It also reads a
 * 16-bit WAV through readWavHeader and measures how long it stays at or under a loudness level
 * before its first loud sample.
 */
#include "WavFiles.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstdlib>

#include "platform/Wav.h"

namespace bench {

bool writeToneWav(const std::string& path, double seconds, double hz, int rate) {
    // The sample count is truncated: 0.6 s at 22050 Hz gives 13230 samples, which is 26460 bytes.
    const auto n = qsizetype(seconds * rate);
    QByteArray samples(2 * n, '\0');
    for (qsizetype i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Starts at full level, so the first samples are not silence.
        const double v = std::sin(2 * M_PI * hz * t + M_PI / 2) * std::exp(-t * 3);
        qToLittleEndian(qint16(std::lround(v * 12000)), samples.data() + 2 * i);
    }
    QFile f(QString::fromStdString(path));
    const QByteArray wav = bs::wavBytes({.channels = 1, .rate = rate, .bits = 16}, samples);
    // Returns false if the file cannot be opened or fewer bytes are written than the WAV holds.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(wav) == wav.size();
}

double leadSilence(const std::string& path, int loud) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const auto h = bs::readWavHeader(f);
    if (!h || h->format.bits != 16 || h->format.rate == 0 || h->format.channels < 1) return 0;
    const QByteArray data = f.read(h->dataBytes);
    // i is a byte offset, so it is turned into whole frames before dividing by the rate. For
    // example, stereo at 22050 Hz with a loud sample at byte 8820 gives 4410 samples, which is
    // 2205 frames, or 0.1 s.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        if (std::abs(qFromLittleEndian<qint16>(data.constData() + i)) > loud)
            return double(i / 2 / h->format.channels) / h->format.rate;
    // A file that never gets louder returns 0, the same as a file that is loud from its first
    // sample.
    return 0;
}

}  // namespace bench
