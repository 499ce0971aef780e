#include "Voices.h"

#include <QAtomicInteger>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// espeak-ng: a female voice, a little higher and much slower than its default: clear for a
// young child.
const QString kVoice = QStringLiteral("en-us+f3");
constexpr int kWordsPerMinute = 125;
constexpr int kPitch = 62;

// Festival: its HTS voice, somewhat slower than it speaks by default (hts_engine's rate).
const QString kFestivalVoice = QStringLiteral("cmu_us_slt_arctic_hts");
constexpr double kFestivalRate = 0.85;
// What counts as silence at either end, below the peak. The HTS voice is silent between
// words and says its soft sounds (the f of "F") some 45 dB under its loudest vowel.
constexpr double kFestivalQuietDb = -55;
constexpr double kEspeakQuietDb = -40;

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

// A name for a scratch file no other job uses.
QString scratchFile(const QString& scratch, const char* what, const char* ext) {
    static QAtomicInteger<int> counter;
    return QStringLiteral("%1/%2%3.%4")
        .arg(scratch, QLatin1String(what))
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QLatin1String(ext));
}

// Festival's raw sound of `text` at `rate` (hts_engine: above 1 faster).
std::optional<Pcm> festival(const QString& text2wave, const QString& text, double rate,
                            const QString& scratch, QString* error) {
    // A lone capital A is the letter's name; Festival reads it as the article.
    const QString said = text.trimmed() == QLatin1String("A") ? QStringLiteral("ay") : text;
    const QString in = scratchFile(scratch, "say", "txt");
    const QString out = scratchFile(scratch, "say", "wav");
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(said.toUtf8() + "\n") < 0) {
        if (error) *error = "cannot write " + in;
        return std::nullopt;
    }
    f.close();
    const auto ok =
        run(text2wave,
            {"-F", QString::number(kRate), "-eval", "(voice_" + kFestivalVoice + ")", "-eval",
             QStringLiteral("(set! hts_engine_params (append hts_engine_params '((\"-r\" %1))))")
                 .arg(rate, 0, 'f', 3),
             in, "-o", out},
            error);
    QFile::remove(in);
    std::optional<Pcm> pcm;
    if (ok) pcm = readWav(out);
    QFile::remove(out);
    if (!ok) return std::nullopt;
    if (!pcm || pcm->s.empty()) {
        if (error) *error = "Festival gave no sound for \"" + text + "\"";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace

Programs Programs::find(const QString& scratch) {
    Programs p{QStandardPaths::findExecutable("espeak-ng"),
               QStandardPaths::findExecutable("sox"),
               QStandardPaths::findExecutable("ffmpeg"),
               {}};
    // Festival counts only when it speaks with the HTS voice here: one test sentence.
    const QString text2wave = QStandardPaths::findExecutable("text2wave");
    if (!text2wave.isEmpty() && festival(text2wave, "Hello.", kFestivalRate, scratch, nullptr))
        p.text2wave = text2wave;
    return p;
}

QString Programs::voiceName() const {
    return text2wave.isEmpty() ? "espeak-ng " + kVoice : "Festival " + kFestivalVoice;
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

// espeak-ng's sound of `text`, trimmed and levelled; monotone holds the pitch level (no
// sentence melody).
std::optional<Pcm> espeak(const Programs& programs, const QString& text, int pitch, bool monotone,
                          double speed, QString* error) {
    QStringList args{"-v",      kVoice,
                     "-s",      QString::number(std::lround(kWordsPerMinute * speed)),
                     "-p",      QString::number(pitch),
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
    return pcm;
}

// Cut to the sound, at full level, without a click at either end.
std::optional<Pcm> finished(std::optional<Pcm> pcm, double quietDb, const QString& text,
                            QString* error) {
    if (!pcm) return std::nullopt;
    Pcm out = trimSilence(*pcm, quietDb);
    if (out.s.empty()) {
        if (error) *error = "only silence for \"" + text + "\"";
        return std::nullopt;
    }
    normalize(out);
    fade(out, 0.005, 0.03);
    return out;
}

}  // namespace

std::optional<Pcm> speak(const Programs& programs, const QString& text, const QString& scratch,
                         QString* error, double speed) {
    if (!programs.text2wave.isEmpty())
        return finished(festival(programs.text2wave, text, kFestivalRate * speed, scratch, error),
                        kFestivalQuietDb, text, error);
    return finished(espeak(programs, text, kPitch, false, speed, error), kEspeakQuietDb, text,
                    error);
}

std::optional<Pcm> speakWithin(const Programs& programs, const QString& text, double seconds,
                               const QString& scratch, QString* error, double speed) {
    // A word squeezed between two quick cues may need this much; more would gabble.
    constexpr double kFastest = 2.5;
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto pcm = speak(programs, text, scratch, error, speed);
        if (!pcm) return std::nullopt;
        if (pcm->seconds() <= seconds) return pcm;
        if (speed >= kFastest) break;
        // Pauses and the voice's start do not shrink in proportion: aim a little short.
        speed = std::min(kFastest, speed * pcm->seconds() / seconds * 1.03);
    }
    if (error)
        *error = QStringLiteral("\"%1\" does not fit in %2 s even spoken %3 times as fast")
                     .arg(text)
                     .arg(seconds, 0, 'f', 2)
                     .arg(kFastest);
    return std::nullopt;
}

std::optional<Pcm> sing(const Programs& programs, const QString& text, bs::TuneNote note,
                        const QString& scratch, QString* error) {
    // Spoken on one level pitch, as near the note as the voice goes; sox moves it the rest
    // of the way (formant synthesis keeps the voice's own colour better than a big shift).
    auto spoken = finished(espeak(programs, text, pitchParameterFor(note.hz), true, 1.0, error),
                           kEspeakQuietDb, text, error);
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
