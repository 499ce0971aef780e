#include "Voices.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <memory>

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

// Text as a Scheme string's contents.
QString schemeQuoted(QString t) {
    return t.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', ' ');
}

// Festival kept running on one worker thread: loading the voice is most of the work of a
// short recording, so each thread loads it once and has it say one text after another.
class FestivalSession {
  public:
    explicit FestivalSession(QString program) : program_(std::move(program)) {}
    ~FestivalSession() { stop(); }

    // Writes the sound of `text` at `rate` to `wav`. False when Festival failed; it is then
    // stopped, and the next call starts it again.
    bool say(const QString& text, double rate, const QString& wav) {
        if (!p_ && !start()) return false;
        const QString marker = QStringLiteral("bs-said-%1").arg(++count_);
        const QString command =
            QStringLiteral(
                "(set! hts_engine_params (append bs_base (list (list \"-r\" %1))))\n"
                "(set! bs_utt (utt.synth (Utterance Text \"%2\")))\n"
                "(utt.wave.resample bs_utt %3)\n"
                "(utt.save.wave bs_utt \"%4\" 'riff)\n"
                "(print \"%5\")\n"
                "(fflush nil)\n")
                .arg(rate, 0, 'f', 3)
                .arg(schemeQuoted(text))
                .arg(kRate)
                .arg(schemeQuoted(wav), marker);
        if (p_->write(command.toUtf8()) < 0 || !waitFor(marker)) {
            stop();
            return false;
        }
        return true;
    }

  private:
    bool start() {
        p_ = std::make_unique<QProcess>();
        p_->setStandardErrorFile(QProcess::nullDevice());  // its chatter, never read
        p_->start(program_, {"--pipe"});
        if (!p_->waitForStarted() ||
            p_->write(("(voice_" + kFestivalVoice +
                       ")\n(set! bs_base hts_engine_params)\n(print \"bs-ready\")\n(fflush nil)\n")
                          .toUtf8()) < 0 ||
            !waitFor("bs-ready")) {
            stop();
            return false;
        }
        return true;
    }

    // Reads what Festival prints until the marker comes; false when it ends or hangs. (Its
    // output to a pipe waits in a buffer: each command ends by flushing it.)
    bool waitFor(const QString& marker) {
        const QByteArray m = marker.toUtf8();
        QElapsedTimer clock;
        clock.start();
        while (!out_.contains(m)) {
            const qint64 left = 60000 - clock.elapsed();
            if (left <= 0 || p_->state() != QProcess::Running) return false;
            if (p_->waitForReadyRead(int(left))) out_ += p_->readAllStandardOutput();
        }
        out_.clear();
        return true;
    }

    void stop() {
        if (!p_) return;
        p_->closeWriteChannel();
        if (!p_->waitForFinished(5000)) {
            p_->kill();
            p_->waitForFinished(5000);
        }
        p_.reset();
        out_.clear();
    }

    QString program_;
    std::unique_ptr<QProcess> p_;
    QByteArray out_;
    int count_ = 0;
};

// The sentences of a text, where Festival's own reading of a text file parts them: after
// "!" or "?" (and a closing quote), and after "." when the next word begins with a capital.
QStringList sentences(const QString& text) {
    static const QRegularExpression end(
        QStringLiteral(R"((?<=[!?]|[!?]["'])\s+|(?<=[.]|[.]["'])\s+(?=["']?[A-Z]))"));
    return text.split(end, Qt::SkipEmptyParts);
}

// From this thread's running Festival: sentence by sentence, each with its own pauses at
// either end, as text2wave reads a text.
std::optional<Pcm> sessionSound(const QString& festival, const QString& text, double rate,
                                const QString& scratch) {
    thread_local std::unique_ptr<FestivalSession> session;
    if (!session) session = std::make_unique<FestivalSession>(festival);
    Pcm all;
    for (const QString& sentence : sentences(text)) {
        const QString out = scratchFile(scratch, "say", "wav");
        std::optional<Pcm> pcm;
        if (session->say(sentence, rate, out)) pcm = readWav(out);
        QFile::remove(out);
        if (!pcm) return std::nullopt;
        all.s.insert(all.s.end(), pcm->s.begin(), pcm->s.end());
    }
    return all;
}

// From text2wave, which loads the voice for this text alone.
std::optional<Pcm> text2waveSound(const QString& text2wave, const QString& text, double rate,
                                  const QString& scratch, QString* error) {
    const QString in = scratchFile(scratch, "say", "txt");
    const QString out = scratchFile(scratch, "say", "wav");
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8() + "\n") < 0) {
        if (error) *error = "cannot write " + in;
        return std::nullopt;
    }
    f.close();
    const bool ok =
        run(text2wave,
            {"-F", QString::number(kRate), "-eval", "(voice_" + kFestivalVoice + ")", "-eval",
             QStringLiteral("(set! hts_engine_params (append hts_engine_params '((\"-r\" %1))))")
                 .arg(rate, 0, 'f', 3),
             in, "-o", out},
            error)
            .has_value();
    QFile::remove(in);
    std::optional<Pcm> pcm;
    if (ok) pcm = readWav(out);
    QFile::remove(out);
    return pcm;
}

// Festival's raw sound of `text` at `rate` (hts_engine: above 1 faster).
std::optional<Pcm> festivalSound(const Programs& programs, const QString& text, double rate,
                                 const QString& scratch, QString* error) {
    // A lone capital A is the letter's name; Festival reads it as the article.
    const QString said = text.trimmed() == QLatin1String("A") ? QStringLiteral("ay") : text;
    std::optional<Pcm> pcm;
    if (!programs.festival.isEmpty()) pcm = sessionSound(programs.festival, said, rate, scratch);
    if (!pcm) pcm = text2waveSound(programs.text2wave, said, rate, scratch, error);
    if (pcm && pcm->s.empty()) pcm.reset();
    if (!pcm && error && error->isEmpty()) *error = "Festival gave no sound for \"" + text + "\"";
    return pcm;
}

}  // namespace

Programs Programs::find(const QString& scratch) {
    Programs p{QStandardPaths::findExecutable("espeak-ng"),
               QStandardPaths::findExecutable("sox"),
               QStandardPaths::findExecutable("ffmpeg"),
               {},
               {}};
    // Festival counts only when it speaks with the HTS voice here: one test sentence.
    Programs festivalOnly;
    festivalOnly.text2wave = QStandardPaths::findExecutable("text2wave");
    if (!festivalOnly.text2wave.isEmpty() &&
        festivalSound(festivalOnly, "Hello.", kFestivalRate, scratch, nullptr)) {
        p.text2wave = festivalOnly.text2wave;
        p.festival = QStandardPaths::findExecutable("festival");
    }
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
        return finished(festivalSound(programs, text, kFestivalRate * speed, scratch, error),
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
