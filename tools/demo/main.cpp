// brainsprout_demo: fills the drive folder with a complete install folder "twdemo" made
// here from free tools: every recording the program names (Festival's voice, espeak-ng and
// sox for the sung letters, the tool's own piano, harp and effects), Database 1 with its
// words' pictures (Noto Color Emoji), recordings and videos (ffmpeg), the two documents,
// and the story reader's twenty pages: painted scenes, narrations and word recordings.
//
// It makes only what is missing and never replaces a file, so a second run changes nothing
// and a user's word lists and media stay as they are. Independent files are made on all
// cores at once.
//
//   brainsprout_demo [--jobs N] [--respeak] [DRIVE_FOLDER]
// The drive folder defaults to the program's ($BRAINSPROUT_DRIVE_C, ...). --respeak first
// removes every recording and video with a voice in it, so that they are spoken again.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "Audio.h"
#include "DemoWords.h"
#include "Documents.h"
#include "Loudness.h"
#include "Pictures.h"
#include "StoryMedia.h"
#include "StoryScenes.h"
#include "Voices.h"
#include "platform/DriveC.h"
#include "platform/Wav.h"
#include "reader/Story.h"
#include "shell/Conventions.h"
#include "shell/Recordings.h"
#include "shell/WordFile.h"

namespace {

using namespace demo;

// What one job needs of the outside programs.
// kSpeech: a speaking voice, Festival's or else espeak-ng's; kEspeak: espeak-ng itself (the
// sung letters).
enum Needs { kNone = 0, kEspeak = 1, kSox = 2, kFfmpeg = 4, kSpeech = 8 };

struct Job {
    QString drivePath;
    int needs = kNone;
    std::function<QString(const QString& hostPath)> make;  // an error text, or empty
};

// Runs the jobs on `threads` threads; returns the errors.
QStringList runAll(std::vector<Job>& jobs, const QHash<QString, QString>& hostOf, int threads) {
    std::atomic<size_t> next{0};
    std::mutex m;
    QStringList errors;
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            const Job& job = jobs[i];
            QString error;
            try {
                error = job.make(hostOf.value(job.drivePath));
            } catch (const std::exception& e) {
                error = QString::fromLocal8Bit(e.what());
            }
            if (!error.isEmpty()) {
                std::lock_guard lock(m);
                errors << job.drivePath + ": " + error;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return errors;
}

QString writeText(const QString& path, const QString& text) {
    const QString part = path + ".part";
    QFile f(part);
    const QByteArray bytes = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return "cannot write";
    f.close();
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) ==
                   0
               ? QString()
               : QStringLiteral("cannot rename");
}

// Every recording is written at the one loudness.
QString saved(const std::optional<Pcm>& pcm, const QString& host, const QString& error) {
    if (!pcm) return error.isEmpty() ? QStringLiteral("no sound") : error;
    Pcm levelled = *pcm;
    levelLoudness(levelled.s, kRate);
    return writeWav(host, levelled) ? QString() : QStringLiteral("cannot write");
}

// The spelling screen says the word a second after the praise, which cuts the praise: a
// praise voice ends before that, with the sound channel's margin to spare.
constexpr double kPraiseLongest = 1.0 - bs::kWordMargin;

bool isPraise(const QString& drivePath) {
    for (int n = 1; n <= bs::kPraiseSoundCount; ++n)
        if (bs::comparablePath(bs::praiseSound(n)) == bs::comparablePath(drivePath)) return true;
    return false;
}

// A picture (and video) besides the words': the first-run word and the wizard's samples.
struct ExtraPicture {
    QString seed;
    QString jpg, avi;  // drive paths; either may be empty
    const char* emoji;
    QString sound;  // the video's sound track (a drive path), or empty
};

// What the command line asks for.
struct Options {
    int threads = std::max(1, QThread::idealThreadCount());
    bool respeak = false;
    QString root;  // the drive folder
};

// The options; nullopt when the usage was asked for (and printed).
std::optional<Options> parseArguments(const QStringList& args) {
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--jobs" && i + 1 < args.size())
            o.threads = std::max(1, args[++i].toInt());
        else if (args[i] == "--respeak")
            o.respeak = true;
        else if (args[i] == "-h" || args[i] == "--help") {
            std::printf("usage: brainsprout_demo [--jobs N] [--respeak] [DRIVE_FOLDER]\n");
            return std::nullopt;
        } else
            o.root = args[i];
    }
    if (o.root.isEmpty()) o.root = bs::DriveC::defaultRoot();
    return o;
}

// The install folder and its sub-folders; false (and said) when one cannot be made.
bool makeFolders(const bs::DriveC& drive, const QString& root) {
    for (const char* folder : {"", "\\wv", "\\ts", "\\wd", "\\av", "\\gf", "\\st"}) {
        const auto host = drive.resolve(QStringLiteral("c:\\twdemo") + folder);
        if (!host || !QDir().mkpath(*host)) {
            std::fprintf(stderr, "brainsprout_demo: cannot make the folder twdemo%s in %s\n",
                         folder, qPrintable(root));
            return false;
        }
    }
    return true;
}

// Database 1's words and the word every first run puts in Database 2.
std::vector<bs::DemoWord> wordsWithMedia() {
    std::vector<bs::DemoWord> words = bs::demoWords();
    words.push_back({"CLOWN", "\U0001F921"});
    return words;
}

// The create-words wizard's samples.
std::vector<ExtraPicture> wizardSamples() {
    return {
        {"sample", "c:\\twdemo\\wd\\sample.jpg", "c:\\twdemo\\wd\\sample.avi", "\U0001F467",
         "c:\\twdemo\\wd\\sample.wav"},
        {"word", "c:\\twdemo\\wd\\word.jpg", {}, "\U0001F5BC\uFE0F", {}},
        {"name", "c:\\twdemo\\wd\\name.jpg", {}, "\U0001F642", {}},
        {"WellDone", {}, "c:\\twdemo\\wd\\WellDone.avi", "\U0001F3C6", bs::praiseSound(2)},
        {"VeryGood", {}, "c:\\twdemo\\wd\\VeryGood.avi", "\U0001F44D", bs::praiseSound(1)},
    };
}

// --respeak: every file with a voice in it is made again (with the voice installed now);
// nothing else is touched, least of all the word lists and the media of created words.
void removeSpoken(const bs::DriveC& drive, const std::vector<bs::DemoWord>& words,
                  const std::vector<ExtraPicture>& samples) {
    QStringList spoken;
    for (const bs::Recording& r : bs::recordings())
        if (r.kind == bs::RecordingKind::Voice || r.kind == bs::RecordingKind::SungLetter ||
            r.kind == bs::RecordingKind::Song || r.kind == bs::RecordingKind::Fanfare)
            spoken << r.path;
    for (const bs::DemoWord& w : words) {
        const QString base = "c:\\twdemo\\av\\" + QString::fromLatin1(w.word);
        spoken << base + ".wav" << base + ".avi";  // the video's sound is the word
    }
    for (const ExtraPicture& x : samples)
        if (!x.avi.isEmpty() && !x.sound.isEmpty()) spoken << x.avi;
    for (const bs::StorySound& sound : bs::storySounds()) spoken << sound.path;
    int removed = 0;
    for (const QString& path : spoken) {
        const auto host = drive.resolve(path);
        if (host && QFile::exists(*host) && QFile::remove(*host)) ++removed;
    }
    std::printf("brainsprout_demo: %d recordings and videos with a voice removed\n", removed);
}

// One run: the files still missing, the jobs that make them in two rounds (the second
// uses files of the first), and what came of it.
class Run {
  public:
    Run(const bs::DriveC& drive, const Programs& programs, const QTemporaryDir& scratch)
        : drive_(drive), programs_(programs), scratch_(scratch) {}

    void writeQuickFiles();
    void planRecordings();
    void planWordMedia(const std::vector<bs::DemoWord>& words,
                       const std::vector<ExtraPicture>& samples);
    void planStory();
    // Whether every outside program the jobs need is installed; says what is not.
    bool programsPresent() const;
    void runJobs(int threads);
    // Whatever was made now or before must be there and play.
    void checkResults();

    int made = 0, kept = 0;
    QStringList errors;

  private:
    // Whether a file is still to make (its host path noted); one already there counts as kept.
    bool missing(const QString& drivePath);
    const QImage& emojiImage(const char* emoji);
    void pictureJob(const QString& jpg, const char* emoji, const QString& seed);
    void videoJob(const QString& avi, const char* emoji, const QString& seed, const QString& sound,
                  double seconds);

    const bs::DriveC& drive_;
    const Programs& programs_;
    const QTemporaryDir& scratch_;
    QHash<QString, QString> hostOf_;  // drive path -> host path of each file to make
    std::vector<Job> first_, second_;
    // The emoji are drawn here (fonts belong to this thread); the jobs only paint images.
    QHash<QString, QImage> emojiImages_;
};

bool Run::missing(const QString& drivePath) {
    const auto host = drive_.resolve(drivePath);
    if (!host) return false;
    if (QFileInfo::exists(*host)) {
        ++kept;
        return false;
    }
    hostOf_.insert(drivePath, *host);
    return true;
}

// Database 1 and the documents: quick, made here.
void Run::writeQuickFiles() {
    const bs::WordFiles files(drive_);
    if (bs::writeDemoDatabase(files, bs::wordfile::kDatabase1))
        ++made;
    else
        ++kept;
    for (const auto& [path, text] : documents()) {
        if (!missing(path)) continue;
        const QString error = writeText(hostOf_.value(path), text);
        if (error.isEmpty())
            ++made;
        else
            errors << path + ": " + error;
    }
}

// Every recording the program names: voices, sung letters, notes and effects stand on
// their own; the song and the tune are put together from the sung letters and the notes.
void Run::planRecordings() {
    const Programs& programs = programs_;
    const QTemporaryDir& scratch = scratch_;
    const bs::DriveC& drive = drive_;
    for (const bs::Recording& r : bs::recordings()) {
        if (!missing(r.path)) continue;
        switch (r.kind) {
            case bs::RecordingKind::Voice:
                first_.push_back({r.path, kSpeech,
                                  [&programs, &scratch, says = r.says,
                                   praise = isPraise(r.path)](const QString& host) {
                                      QString error;
                                      const auto voice =
                                          praise ? speakWithin(programs, says, kPraiseLongest,
                                                               scratch.path(), &error)
                                                 : speak(programs, says, scratch.path(), &error);
                                      return saved(voice, host, error);
                                  }});
                break;
            case bs::RecordingKind::SungLetter:
                first_.push_back(
                    {r.path, kEspeak | kSox, [&programs, &scratch, r](const QString& host) {
                         QString error;
                         return saved(sing(programs, r.says, r.note, scratch.path(), &error), host,
                                      error);
                     }});
                break;
            case bs::RecordingKind::Note:
                first_.push_back({r.path, kNone, [note = r.note](const QString& host) {
                                      return saved(piano(note.hz, note.beats == 1 ? 0.7 : 1.25),
                                                   host, {});
                                  }});
                break;
            case bs::RecordingKind::Silence:
                first_.push_back({r.path, kNone, [](const QString& host) {
                                      return saved(silence(0.1), host, {});
                                  }});
                break;
            case bs::RecordingKind::Effect:
                first_.push_back({r.path, kNone, [says = r.says](const QString& host) -> QString {
                                      if (says.startsWith("twang "))
                                          return saved(twang(says.mid(6)), host, {});
                                      if (says == "pop") return saved(pop(), host, {});
                                      if (says == "harp") return saved(harp(), host, {});
                                      return "unknown effect " + says;
                                  }});
                break;
            case bs::RecordingKind::Fanfare:
                first_.push_back(
                    {r.path, kSpeech, [&programs, &scratch, says = r.says](const QString& host) {
                         QString error;
                         const auto voice = speak(programs, says, scratch.path(), &error);
                         if (!voice) return error;
                         Pcm out = fanfare();
                         mixInto(out, *voice, out.seconds() + 0.1);
                         return saved(out, host, {});
                     }});
                break;
            case bs::RecordingKind::Song:
                second_.push_back(
                    {r.path, kEspeak | kSox, [&programs, &scratch, &drive](const QString& host) {
                         // The sung letters of the folder, then the closing line, on the beat.
                         Pcm song = silence(0.1);
                         double beat = 0;
                         for (const bs::SongPiece& piece : bs::alphabetSong()) {
                             QString error;
                             std::optional<Pcm> sung;
                             if (!piece.path.isEmpty())
                                 sung = readWav(drive.resolve(piece.path).value_or(QString()));
                             else
                                 sung =
                                     sing(programs, piece.says, piece.note, scratch.path(), &error);
                             if (!sung)
                                 return piece.says + ": " + (error.isEmpty() ? "missing" : error);
                             mixInto(song, *sung, 0.1 + beat * bs::kSongBeatSeconds);
                             beat += piece.note.beats;
                         }
                         normalize(song);
                         return saved(song, host, {});
                     }});
                break;
            case bs::RecordingKind::Tune:
                second_.push_back(
                    {r.path, kNone, [&drive](const QString& host) {
                         Pcm tune = silence(0.1);
                         double beat = 0;
                         for (const bs::SongPiece& piece : bs::alphabetSong()) {
                             const auto note =
                                 readWav(drive.resolve(piece.notePath).value_or(QString()));
                             if (!note) return piece.notePath + " missing";
                             mixInto(tune, *note, 0.1 + beat * bs::kSongBeatSeconds, 0.7);
                             beat += piece.note.beats;
                         }
                         normalize(tune);
                         return saved(tune, host, {});
                     }});
                break;
        }
    }
}

const QImage& Run::emojiImage(const char* emoji) {
    const QString e = QString::fromUtf8(emoji);
    if (!emojiImages_.contains(e)) emojiImages_.insert(e, renderEmoji(e, 320));
    return emojiImages_[e];
}

void Run::pictureJob(const QString& jpg, const char* emoji, const QString& seed) {
    if (!missing(jpg)) return;
    const QImage& e = emojiImage(emoji);
    if (e.isNull()) {
        errors << jpg +
                      ": the emoji font has no picture for it (is fonts-noto-color-emoji "
                      "installed?)";
        return;
    }
    first_.push_back({jpg, kNone, [e, seed](const QString& host) {
                          return writeJpeg(picture(e, seed, {640, 480}), host)
                                     ? QString()
                                     : QStringLiteral("cannot write");
                      }});
}

void Run::videoJob(const QString& avi, const char* emoji, const QString& seed, const QString& sound,
                   double seconds) {
    if (!missing(avi)) return;
    VideoPlan plan;
    if (emoji) {
        plan.emoji = emojiImage(emoji);
        if (plan.emoji.isNull()) {
            errors << avi +
                          ": the emoji font has no picture for it (is fonts-noto-color-emoji "
                          "installed?)";
            return;
        }
    }
    plan.seed = seed;
    plan.seconds = seconds;
    const Programs& programs = programs_;
    const bs::DriveC& drive = drive_;
    second_.push_back({avi, kFfmpeg, [&programs, &drive, plan, sound](const QString& host) mutable {
                           if (!sound.isEmpty())
                               plan.soundPath = drive.resolve(sound).value_or(QString());
                           return writeVideo(programs.ffmpeg, plan, host);
                       }});
}

// Each word's recording, picture and video, the wizard's samples, and "No Video".
void Run::planWordMedia(const std::vector<bs::DemoWord>& words,
                        const std::vector<ExtraPicture>& samples) {
    const Programs& programs = programs_;
    const QTemporaryDir& scratch = scratch_;
    for (const bs::DemoWord& w : words) {
        const QString word = QString::fromLatin1(w.word);
        const QString base = "c:\\twdemo\\av\\" + word;
        if (missing(base + ".wav"))
            first_.push_back(
                {base + ".wav", kSpeech, [&programs, &scratch, word](const QString& host) {
                     QString error;
                     return saved(speak(programs, word.toLower(), scratch.path(), &error), host,
                                  error);
                 }});
        pictureJob(base + ".jpg", w.emoji, word);
        videoJob(base + ".avi", w.emoji, word, base + ".wav", 5);
    }
    for (const ExtraPicture& s : samples) {
        if (!s.jpg.isEmpty()) pictureJob(s.jpg, s.emoji, s.seed);
        if (!s.avi.isEmpty()) videoJob(s.avi, s.emoji, s.seed, s.sound, 5);
    }
    // "No Video": a short dark clip; three seconds is the shortest the spelling screen's
    // praise sequence waits out.
    videoJob("c:\\twdemo\\wd\\NoVideo.avi", nullptr, "NoVideo", {}, 3);
}

// The story: a painted scene and a spoken sentence for each page, and each word's
// recording, every one short enough for the reading screens' schedules.
void Run::planStory() {
    const Programs& programs = programs_;
    const QTemporaryDir& scratch = scratch_;
    for (const bs::StorySound& sound : bs::storySounds()) {
        if (!missing(sound.path)) continue;
        // Words are said on their own, as words, not as names or the start of a sentence;
        // the pages are read a little slower than the rest, as one reads to a child.
        const QString text = sound.narration ? sound.says : sound.says.toLower();
        const double speed = sound.narration ? 0.9 : 1.0;
        first_.push_back(
            {sound.path, kSpeech,
             [&programs, &scratch, text, speed, limit = sound.maxSeconds](const QString& host) {
                 QString error;
                 return saved(speakWithin(programs, text, limit, scratch.path(), &error, speed),
                              host, error);
             }});
    }
    QHash<QString, QImage> drawn;
    bool needed = false;
    for (int page = 1; page <= bs::kStoryPages; ++page)
        needed = needed ||
                 !QFileInfo::exists(drive_.resolve(bs::storyPicturePath(page)).value_or(QString()));
    if (needed)
        for (const QString& e : sceneEmoji()) {
            drawn.insert(e, renderEmoji(e, 320));
            if (drawn.value(e).isNull())
                errors << "st: the emoji font has no picture for " + e +
                              " (is fonts-noto-color-emoji installed?)";
        }
    for (int page = 1; page <= bs::kStoryPages; ++page) {
        const QString jpg = bs::storyPicturePath(page);
        if (size_t(page) > storyScenes().size()) {
            errors << jpg + ": no scene painted for this page";
            continue;
        }
        if (!missing(jpg)) continue;
        first_.push_back({jpg, kNone, [drawn, page](const QString& host) {
                              const QImage img = paintScene(storyScenes()[size_t(page - 1)], drawn,
                                                            kStoryPictureSize);
                              return writeJpeg(img, host) ? QString()
                                                          : QStringLiteral("cannot write");
                          }});
    }
}

// Tell at once what is missing rather than failing file by file.
bool Run::programsPresent() const {
    int needs = 0;
    for (const auto* round : {&first_, &second_})
        for (const Job& j : *round) needs |= j.needs;
    QStringList absent;
    if (((needs & kEspeak) || ((needs & kSpeech) && programs_.text2wave.isEmpty())) &&
        programs_.espeak.isEmpty())
        absent << "espeak-ng";
    if ((needs & kSox) && programs_.sox.isEmpty()) absent << "sox";
    if ((needs & kFfmpeg) && programs_.ffmpeg.isEmpty()) absent << "ffmpeg";
    if ((needs & kSpeech) && programs_.text2wave.isEmpty())
        std::fprintf(stderr,
                     "brainsprout_demo: Festival with its voice cmu_us_slt_arctic_hts is not "
                     "installed: espeak-ng speaks instead (bash scripts/setup.sh --demo installs "
                     "them)\n");
    if (!absent.isEmpty()) {
        std::fprintf(
            stderr,
            "brainsprout_demo: %s not installed (bash scripts/setup.sh --demo installs them)\n",
            qPrintable(absent.join(", ")));
        return false;
    }
    return true;
}

void Run::runJobs(int threads) {
    for (auto* round : {&first_, &second_}) {
        const QStringList failed = runAll(*round, hostOf_, threads);
        made += int(round->size()) - int(failed.size());
        errors << failed;
    }
}

void Run::checkResults() {
    // Every recording the program names must play.
    for (const bs::Recording& r : bs::recordings()) {
        const auto host = drive_.resolve(r.path);
        if (!host || !bs::wavSeconds(*host)) errors << r.path + ": missing or not a PCM WAV";
    }

    // The story's recordings and the praise voices, made now or before, must leave the
    // next recording free.
    std::vector<std::pair<QString, double>> timed;
    for (const bs::StorySound& sound : bs::storySounds())
        timed.emplace_back(sound.path, sound.maxSeconds);
    for (int n = 1; n <= bs::kPraiseSoundCount; ++n)
        timed.emplace_back(bs::praiseSound(n), kPraiseLongest);
    for (const auto& [path, longest] : timed) {
        const auto host = drive_.resolve(path);
        const auto seconds = host ? bs::wavSeconds(*host) : std::nullopt;
        if (!seconds)
            errors << path + ": missing or not a PCM WAV";
        else if (*seconds > longest)
            errors << QStringLiteral("%1: %2 s long, but the next recording comes after %3 s")
                          .arg(path)
                          .arg(*seconds, 0, 'f', 2)
                          .arg(longest, 0, 'f', 2);
    }
    for (int page = 1; page <= bs::kStoryPages; ++page)
        if (!QFileInfo::exists(drive_.resolve(bs::storyPicturePath(page)).value_or(QString())))
            errors << bs::storyPicturePath(page) + ": missing";
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto options = parseArguments(app.arguments().mid(1));
    if (!options) return 0;
    QElapsedTimer clock;
    clock.start();

    const bs::DriveC drive(options->root, {});
    if (!makeFolders(drive, options->root)) return 1;
    const std::vector<bs::DemoWord> words = wordsWithMedia();
    const std::vector<ExtraPicture> samples = wizardSamples();
    if (options->respeak) removeSpoken(drive, words, samples);

    QTemporaryDir scratch;
    const Programs programs = Programs::find(scratch.path());
    Run run(drive, programs, scratch);
    run.writeQuickFiles();
    run.planRecordings();
    run.planWordMedia(words, samples);
    run.planStory();
    if (!run.programsPresent()) return 1;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "brainsprout_demo: no temporary folder\n");
        return 1;
    }
    run.runJobs(options->threads);
    run.checkResults();

    std::printf("brainsprout_demo: %s/twdemo: %d files made, %d already there, %.1f s%s\n",
                qPrintable(options->root), run.made, run.kept, double(clock.elapsed()) / 1000,
                run.made ? qPrintable(", voice: " + programs.voiceName()) : "");
    for (const QString& e : run.errors)
        std::fprintf(stderr, "brainsprout_demo: %s\n", qPrintable(e));
    return run.errors.isEmpty() ? 0 : 1;
}
