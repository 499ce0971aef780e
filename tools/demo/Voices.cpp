#include "Voices.h"

#include <QAtomicInteger>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// A female voice, a little higher and much slower than espeak-ng's default: clear for a
// young child.
const QString kVoice = QStringLiteral("en-us+f3");
constexpr int kWordsPerMinute = 125;
constexpr int kPitch = 62;

std::optional<QByteArray> run(const QString& program, const QStringList& args, QString* error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(60000) ||
        p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = program + " " + args.join(' ') + ": " +
                     QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

}  // namespace

Programs Programs::find() {
    return {QStandardPaths::findExecutable("espeak-ng"), QStandardPaths::findExecutable("sox"),
            QStandardPaths::findExecutable("ffmpeg")};
}

namespace {

QString xmlEscaped(QString t) {
    return t.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

// espeak-ng's -p that gives about `hz` for this voice (measured: 0 -> 113 Hz, 50 -> 178,
// 70 -> 220, 99 -> 305); beyond 99 the voice goes no higher.
int pitchParameterFor(double hz) {
    const double table[][2] = {{0, 113}, {50, 178}, {70, 220}, {99, 305}};
    for (int i = 1; i < 4; ++i)
        if (hz <= table[i][1] || i == 3) {
            const double t = (hz - table[i - 1][1]) / (table[i][1] - table[i - 1][1]);
            return std::clamp(
                int(std::lround(table[i - 1][0] + t * (table[i][0] - table[i - 1][0]))), 0, 99);
        }
    return 99;
}

// espeak-ng's sound of `text`; monotone holds the pitch level (no sentence melody).
std::optional<Pcm> espeak(const Programs& programs, const QString& text, int pitch, bool monotone,
                          QString* error) {
    QStringList args{
        "-v",      kVoice, "-s", QString::number(kWordsPerMinute), "-p", QString::number(pitch),
        "--stdout"};
    if (monotone)
        args << "-m"
             << "--"
             << "<speak><prosody range=\"0\">" + xmlEscaped(text) + "</prosody></speak>";
    else
        args << "--" << text;
    const auto wav = run(programs.espeak, args, error);
    if (!wav) return std::nullopt;
    auto pcm = parseWav(*wav);
    if (!pcm || pcm->s.empty()) {
        if (error) *error = "espeak-ng gave no sound for \"" + text + "\"";
        return std::nullopt;
    }
    Pcm out = trimSilence(*pcm);
    normalize(out);
    fade(out, 0.005, 0.03);
    return out;
}

}  // namespace

std::optional<Pcm> speak(const Programs& programs, const QString& text, QString* error) {
    return espeak(programs, text, kPitch, false, error);
}

std::optional<Pcm> sing(const Programs& programs, const QString& text, bs::TuneNote note,
                        const QString& scratch, QString* error) {
    // Spoken on one level pitch, as near the note as the voice goes; sox moves it the rest
    // of the way (formant synthesis keeps the voice's own colour better than a big shift).
    auto spoken = espeak(programs, text, pitchParameterFor(note.hz), true, error);
    if (!spoken) return std::nullopt;
    const auto f0 = medianPitch(*spoken);
    if (!f0) {
        if (error) *error = "no pitch found in \"" + text + "\"";
        return std::nullopt;
    }
    static QAtomicInteger<int> counter;
    const int id = counter.fetchAndAddRelaxed(1);
    const QString in = QStringLiteral("%1/sing%2-in.wav").arg(scratch).arg(id);
    const QString out = QStringLiteral("%1/sing%2-out.wav").arg(scratch).arg(id);
    if (!writeWav(in, *spoken)) {
        if (error) *error = "cannot write " + in;
        return std::nullopt;
    }
    // Held for the note, less a breath; a held note stretches the vowel.
    const double target = note.beats * bs::kSongBeatSeconds - 0.06;
    const double tempo = std::clamp(spoken->seconds() / target, 0.5, 2.0);
    const double cents = 1200.0 * std::log2(note.hz / *f0);
    const auto ok = run(programs.sox,
                        {in, out, "pitch", QString::number(cents, 'f', 1), "tempo", "-s",
                         QString::number(tempo, 'f', 3)},
                        error);
    QFile::remove(in);
    if (!ok) return std::nullopt;
    auto moved = readWav(out);
    QFile::remove(out);
    if (!moved) {
        if (error) *error = "sox gave no sound for \"" + text + "\"";
        return std::nullopt;
    }
    Pcm sung = trimSilence(*moved);
    normalize(sung, 0.8);
    // The note under the voice keeps the tune clear where the voice slides.
    mixInto(sung, piano(note.hz, std::max(0.2, sung.seconds())), 0, 0.2);
    normalize(sung);
    fade(sung, 0.005, 0.05);
    return sung;
}

}  // namespace demo
