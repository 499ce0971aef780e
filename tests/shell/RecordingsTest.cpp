// The recording inventory against the program's own code, and the demo Database 1.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/DriveC.h"
#include "shell/Conventions.h"
#include "DemoWords.h"
#include "shell/Recordings.h"
#include "shell/SoundChannel.h"
#include "shell/WordFile.h"
#include "support/Printers.h"

namespace bs {
namespace {

// ---- the string literals of a C++ source --------------------------------------------------

// The string literals of `code` with their escapes resolved; comments and character
// literals are passed over.
QStringList stringLiterals(const QString& code) {
    QStringList out;
    const qsizetype n = code.size();
    auto at = [&](qsizetype i) { return i < n ? code[i] : QChar(); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code[i];
        if (c == '/' && at(i + 1) == '/') {
            while (i < n && code[i] != '\n') ++i;
        } else if (c == '/' && at(i + 1) == '*') {
            const qsizetype end = code.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == '\'' &&
                   !(i > 0 && code[i - 1].isLetterOrNumber())) {  // not a digit separator
            for (++i; i < n && code[i] != '\''; ++i)
                if (code[i] == '\\') ++i;
        } else if (c == '"' && i > 0 && code[i - 1] == 'R') {  // raw string R"delim( ... )delim"
            const qsizetype open = code.indexOf('(', i);
            if (open < 0) break;
            const QString close = ')' + code.mid(i + 1, open - i - 1) + '"';
            const qsizetype end = code.indexOf(close, open);
            out << code.mid(open + 1, (end < 0 ? n : end) - open - 1);
            i = end < 0 ? n : end + close.size() - 1;
        } else if (c == '"') {
            QString lit;
            for (++i; i < n && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < n) {
                    const QChar e = code[++i];
                    lit += e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e;
                } else {
                    lit += code[i];
                }
            }
            out << lit;
        }
    }
    return out;
}

// A literal that names a WAV file: a file name ending in ".wav", any case, with no blanks or
// wildcards ("    Sample Sound - girl.wav" is a caption, "*.wav" a pattern).
bool namesWav(const QString& lit) {
    static const QRegularExpression re(QStringLiteral("^[^\\s*?\"<>|]+\\.wav$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(lit).hasMatch() && comparablePath(lit).section('/', -1) != ".wav";
}

// Why a literal naming a recording is not covered by the inventory; empty when it is. A
// template's "%1" stands for any name ("c:/twdemo/wv/L%1.wav" for L0 to L30).
QString uncovered(const QString& lit) {
    const QString p = comparablePath(lit);
    // The story's recordings come with the story reader, not with this inventory.
    if (p.startsWith("twdemo/st/")) return {};
    QString pattern = QRegularExpression::escape(p);
    pattern.replace(QRegularExpression(QStringLiteral("\\\\%\\d")),
                    QStringLiteral("[^/]+"));  // escaped "%1"
    // A path names one recording; a bare name, or the tail a path is built with
    // ("c:/twdemo/wv/f" + letter + "e.wav"), must end one.
    const QRegularExpression re((p.contains('/') ? "^" : "") + pattern + "$");
    for (const Recording& r : recordings())
        if (re.match(comparablePath(r.path)).hasMatch()) return {};
    return p.contains('/') ? "not in the inventory" : "no recording ends so";
}

QStringList faultsIn(const QString& code) {
    QStringList faults;
    for (const QString& lit : stringLiterals(code)) {
        if (!namesWav(lit)) continue;
        if (const QString why = uncovered(lit); !why.isEmpty()) faults << lit + ": " + why;
    }
    return faults;
}

TEST(RecordingsTest, ScannerFindsWavNamesInCodeButNotInCommentsOrCaptions) {
    struct Case {
        const char* code;
        int faults;
    };
    const Case cases[] = {
        {R"(sound().playIfFree(QStringLiteral("c:\\twdemo\\wv\\Ouchh.wav"));)", 1},
        {R"(sound().playIfFree(QStringLiteral("c:\\twdemo\\wv\\ouch.WAV"));)", 0},
        {R"(play("C:/TWDEMO/WV/fZe.wav");)", 0},
        {R"(play("c:\\twdemo\\gf\\awards.wav");)", 1},
        {R"(play(QString("c:/twdemo/wv/L%1.WAV").arg(d)); play(QString("c:/twdemo/wv/M%1.wav").arg(d));)",
         1},
        {R"(play("c:/twdemo/wv/" + letter + "e.wav"); play("xyz.wav");)", 1},
        {R"(// play("c:\twdemo\wv\nothing.wav")
            /* "c:/twdemo/wv/nothing.wav" */ int x = 1'000;)",
         0},
        {R"(caption("    Sample Sound - girl.wav"); pattern("*.wav"); ext(".WAV");)", 0},
        {R"(play("c:/twdemo/st/breakfas.wav"); char q = '"'; play("c:/twdemo/wv/nothere.wav");)",
         1},
        {"auto s = R\"(c:\\twdemo\\wv\\rawname.wav)\";", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultsIn(QString::fromUtf8(c.code)).size(), c.faults) << c.code;
}

// The source tree beside this test.
QString sourceRoot() {
    QDir d = QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir();  // tests/shell
    d.cdUp();
    d.cdUp();
    return d.absolutePath();
}

TEST(RecordingsTest, EveryRecordingTheProgramNamesIsInTheInventory) {
    const QString src = sourceRoot() + "/src";
    ASSERT_TRUE(QFileInfo(src + "/shell/Recordings.cpp").exists())
        << "source tree not found at " << src.toStdString();
    QStringList faults;
    int files = 0;
    QDirIterator it(src, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const QString& fault : faultsIn(QString::fromUtf8(f.readAll())))
            faults << QDir(src).relativeFilePath(path) + ": " + fault;
    }
    EXPECT_GT(files, 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST(RecordingsTest, InventoryHoldsEachFileOnceAndTheNamedSets) {
    QSet<QString> seen;
    for (const Recording& r : recordings()) {
        EXPECT_FALSE(seen.contains(comparablePath(r.path))) << "twice: " << r.path.toStdString();
        seen.insert(comparablePath(r.path));
        if (r.kind == RecordingKind::Voice || r.kind == RecordingKind::SungLetter ||
            r.kind == RecordingKind::Fanfare) {
            EXPECT_FALSE(r.says.trimmed().isEmpty()) << r.path.toStdString();
        }
        if (r.kind == RecordingKind::SungLetter || r.kind == RecordingKind::Note) {
            EXPECT_GT(r.note.hz, 200) << r.path.toStdString();
        }
    }

    QStringList required;
    for (char c = 'A'; c <= 'Y'; ++c) required << QStringLiteral("c:/twdemo/wv/%1.wav").arg(c);
    for (char c = 'a'; c <= 'y'; ++c) required << QStringLiteral("c:/twdemo/ts/s%1.wav").arg(c);
    for (int n = 0; n <= 30; ++n) required << QStringLiteral("c:/twdemo/wv/L%1.wav").arg(n);
    for (int n = 1; n <= kWrongKeySoundCount; ++n) required << wrongKeySound(n);
    for (int n = 1; n <= kPraiseSoundCount; ++n) required << praiseSound(n);
    for (const char* note :
         {"CCC", "CDD", "CEE", "CFF", "CGG", "CAA", "CLC", "CLD", "CLE", "CLF", "CLG"})
        required << QStringLiteral("c:/twdemo/wv/%1.wav").arg(note);
    for (const char* name :
         {"upperon",  "loweron",  "friendson", "friendsoff", "videon", "videoff", "Helplet1",
          "Helplet2", "Helpnum1", "Helpnum2",  "typein",     "ono",    "oops",    "twang2",
          "twang4",   "twang6",   "fz",        "fze",        "Z",      "Ze"})
        required << QStringLiteral("c:\\twdemo\\wv\\%1.wav").arg(name);
    required << "c:/twdemo/ts/sz.wav"
             << "c:/twdemo/ts/sze.wav"
             << "c:/twdemo/ts/abc.wav"
             << "c:/twdemo/ts/abcplay.wav" << SoundChannel::kBlank << "c:\\twdemo\\gf\\award.wav"
             << "c:\\twdemo\\wd\\name.wav"
             << "c:\\twdemo\\wd\\pop.wav"
             << "c:\\twdemo\\wd\\harp.wav"
             << "c:\\twdemo\\wd\\sample.wav";
    for (const QString& path : required)
        EXPECT_NE(findRecording(path), nullptr) << path.toStdString();
}

TEST(RecordingsTest, ZPairsSayZeeInUsAndZedInUk) {
    for (ZPair pair : {ZPair::Fz, ZPair::Plain, ZPair::Sung}) {
        const Recording* us = findRecording(*accentZ(pair, 'A'));
        const Recording* uk = findRecording(*accentZ(pair, 'E'));
        ASSERT_TRUE(us && uk);
        EXPECT_EQ(us->says, "zee");
        EXPECT_EQ(uk->says, "zed");
    }
}

TEST(RecordingsTest, MelodyNotesFollowTheTuneAndSongAgreesWithIt) {
    const char* expected[26] = {"CCC", "CCC", "CGG", "CGG", "CAA", "CAA", "CLG", "CFF", "CFF",
                                "CEE", "CEE", "CDD", "CCC", "CDD", "CEE", "CLC", "CGG", "CGG",
                                "CLF", "CEE", "CEE", "CLD", "CLG", "CLF", "CLE", "CLD"};
    const std::vector<SongPiece> song = alphabetSong();
    ASSERT_GE(song.size(), 26u);
    for (int i = 0; i < 26; ++i) {
        const QChar letter('A' + i);
        const QString note = melodyNote(letter);
        EXPECT_EQ(note, QStringLiteral("c:/twdemo/wv/%1.wav").arg(expected[i])) << char('A' + i);
        const Recording* piano = findRecording(note);
        ASSERT_TRUE(piano && piano->kind == RecordingKind::Note);
        // The sung letter is on the pitch and length of the letter's piano note.
        EXPECT_EQ(comparablePath(song[size_t(i)].notePath), comparablePath(note));
        EXPECT_DOUBLE_EQ(song[size_t(i)].note.hz, piano->note.hz) << char('A' + i);
        EXPECT_EQ(song[size_t(i)].note.beats, piano->note.beats) << char('A' + i);
        const Recording* sung = findRecording(song[size_t(i)].path);
        ASSERT_TRUE(sung && sung->kind == RecordingKind::SungLetter) << char('A' + i);
        EXPECT_DOUBLE_EQ(sung->note.hz, piano->note.hz);
    }
    EXPECT_EQ(melodyNote(QChar('m')), "c:/twdemo/wv/CCC.wav");
    EXPECT_TRUE(melodyNote(QChar('1')).isEmpty());
    // The held notes last two beats at the pitch of their short twins.
    EXPECT_EQ(findRecording("c:/twdemo/wv/CLG.wav")->note.beats, 2);
    EXPECT_DOUBLE_EQ(findRecording("c:/twdemo/wv/CLG.wav")->note.hz,
                     findRecording("c:/twdemo/wv/CGG.wav")->note.hz);
}

// ---- the demo Database 1 ------------------------------------------------------------------

class DemoDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath("twdemo/wd"));
    }
    QString host(const QString& name) const { return dir_.path() + "/twdemo/wd/" + name; }

    QTemporaryDir dir_;
    DriveC drive_{dir_.path(), dir_.path()};
    WordFiles files_{drive_};
};

TEST_F(DemoDatabaseTest, WritesNineHundredNinetyNineRecordsWithTheWordsAndUsEnglish) {
    ASSERT_TRUE(writeDemoDatabase(files_, wordfile::kDatabase1));
    QFile f(host("wd.ddt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), kRecordsPerFile * kRecordBytes);

    const auto& words = demoWords();
    ASSERT_GE(words.size(), 30u);
    ASSERT_LT(words.size(), 998u);
    static const QRegularExpression upper("^[A-Z]{2,12}$");
    QSet<QString> distinct;
    for (int n = 1; n <= kRecordsPerFile; ++n) {
        const QByteArray rec = bytes.mid((n - 1) * kRecordBytes, kRecordBytes);
        const QString word = QString::fromLatin1(rec.left(kWordWidth));
        EXPECT_EQ(rec[12], 'A') << "record " << n;
        const size_t i = size_t(n - 1);
        if (i < words.size()) {
            EXPECT_EQ(word, fixedWord(words[i].word)) << "record " << n;
            EXPECT_TRUE(upper.match(word.trimmed()).hasMatch()) << word.toStdString();
            EXPECT_FALSE(distinct.contains(word)) << "twice: " << word.toStdString();
            distinct.insert(word);
        } else {
            EXPECT_EQ(word, kEmptySlot) << "record " << n;
        }
    }
    // The program's own reader sees the same.
    EXPECT_EQ(readAccentLetter(files_), QChar('A'));
    EXPECT_EQ(files_.read(wordfile::kDatabase1, 1).word(), fixedWord(words.front().word));
    EXPECT_EQ(files_.read(wordfile::kDatabase1, int(words.size()) + 1).word(), kEmptySlot);
    EXPECT_FALSE(QFileInfo::exists(host("wd.ddt.making")));
}

TEST_F(DemoDatabaseTest, NeverReplacesAnExistingList) {
    // The user's list, under another letter case of the name.
    WordRecord mine = WordRecord::withWord("MUMMY");
    mine.setAccentLetter('E');
    files_.write("c:\\twdemo\\wd\\WD.DDT", 1, mine);
    const QString existing = QDir(dir_.path() + "/twdemo/wd").entryList(QDir::Files).join(',');
    QFile f(dir_.path() + "/twdemo/wd/" + existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    EXPECT_FALSE(writeDemoDatabase(files_, wordfile::kDatabase1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir_.path() + "/twdemo/wd").entryList(QDir::Files).join(','), existing);
}

}  // namespace
}  // namespace bs
