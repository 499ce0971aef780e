#pragma once
// The one reader and writer of WAV files. The program reads a recording's format and
// length from its header before playing it; the tests, the demo install folder's maker and
// the benchmarks write their recordings with wavBytes.

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

namespace bs {

// The sound format of a WAV, as its format chunk gives it.
struct WavFormat {
    int tag = 1;  // 1: integer PCM (of an extensible header: its sub-format)
    int channels = 1;
    int rate = 22050;  // frames a second
    int bits = 16;     // per sample
    // Bytes of one frame, a sample of every channel. A header that gives 0 means
    // channels * bits / 8, which is what the reader makes of it.
    int blockAlign = 0;
    // Bytes a second. A header that gives 0 means rate * blockAlign, likewise.
    quint32 byteRate = 0;
};

// A WAV's header, read up to its sound.
struct WavHeader {
    WavFormat format;
    // Bytes of sound the file holds: a data chunk said to run past the end of the file (a
    // recording cut short, a stream's header) holds what there is.
    qint64 dataBytes = 0;
};

// Reads the header of the WAV on `in`, from its start, and leaves `in` at the first byte of
// its sound. nullopt for anything but a RIFF WAVE whose format chunk comes before its data.
std::optional<WavHeader> readWavHeader(QIODevice& in);

// Seconds of sound in the WAV at hostPath, from its header (data size / byte rate);
// nullopt when the file is missing or is not a readable WAV.
std::optional<double> wavSeconds(const QString& hostPath);

// A whole WAV file: the 44-byte header of `format` (with its block align and byte rate
// worked out from the rest) followed by `samples`.
QByteArray wavBytes(WavFormat format, const QByteArray& samples);

// The length of the built-in chime played in place of a missing recording.
inline constexpr double kChimeSeconds = 0.25;

}  // namespace bs
