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
    // Frames of sound in one block: 1, but for the compressed formats (ADPCM) that code
    // a block of frames in blockAlign bytes.
    int blockFrames = 1;
};

// A WAV's header, read up to its sound.
struct WavHeader {
    WavFormat format;
    // Bytes of sound the file holds: a data chunk said to run past the end of the file (a
    // recording cut short, a stream's header) holds what there is.
    qint64 dataBytes = 0;
    // The bytes the data chunk says it holds.
    qint64 statedDataBytes = 0;
    // Where the format chunk's content and the sound begin in the file, and the format
    // chunk's size.
    qint64 formatAt = 0, formatBytes = 0, dataAt = 0;
};

// Reads the header of the WAV on `in`, from its start, and leaves `in` at the first byte of
// its sound. nullopt for anything but a RIFF WAVE whose format chunk comes before its data
// (within the first few chunks).
std::optional<WavHeader> readWavHeader(QIODevice& in);

// What the sound channel plays. A recording is a child's voice, a word or a song: a
// header that says otherwise lies, or the file is not what it claims, and the recording
// counts as missing rather than deciding how much memory or time its playing takes.
// The longest recording played; the longest of the install folder is the alphabet song,
// under half of it.
inline constexpr double kMaxRecordingSeconds = 60.0;
// Frames a second, from telephone speech to a sound card's usual rate.
inline constexpr int kMinRecordingRate = 4000;
inline constexpr int kMaxRecordingRate = 48000;
// Mono or stereo.
inline constexpr int kMaxRecordingChannels = 2;

// The seconds of sound of a recording the channel plays, counted from its format (never
// from the byte rate the header states); nullopt when the channel does not play it: a
// format other than integer PCM of 8, 16, 24 or 32 bits, 32-bit float, A-law, mu-law or
// IMA or Microsoft ADPCM; a rate, channel count or block align outside the above; sound
// said to run past the end of the file; no sound at all; or more than
// kMaxRecordingSeconds of it.
std::optional<double> playableSeconds(const WavHeader& header);

// Seconds of sound in the WAV at hostPath as the channel plays it (playableSeconds);
// nullopt when the file is missing, is not a WAV or is not played.
std::optional<double> wavSeconds(const QString& hostPath);

// A whole WAV file: the 44-byte header of `format` (with its block align and byte rate
// worked out from the rest) followed by `samples`.
QByteArray wavBytes(WavFormat format, const QByteArray& samples);

// The length of the built-in chime played in place of a missing recording.
inline constexpr double kChimeSeconds = 0.25;

}  // namespace bs
