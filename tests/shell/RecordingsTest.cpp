// The recording catalogue against what the program plays, and the demo Database 1.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "DemoWords.h"
#include "platform/DriveC.h"
#include "shell/Conventions.h"
#include "shell/Recordings.h"
#include "shell/SoundChannel.h"
#include "shell/WordFile.h"
#include "support/Printers.h"
#include "support/SimApp.h"

namespace bs {
namespace {

// ---- what the program plays --------------------------------------------------------------

// Every screen of the main program, walked as a child at the keyboard would: each of its
// click areas (each in a fresh run, since many of them leave the screen), then every key,
// then its timers to their end. Returns the recordings asked for that the catalogue does
// not list, and how many different recordings were asked for.
std::pair<QStringList, int> walkEveryScreen(char accent) {
    QStringList faults;
    QSet<QString> heard;
    auto note = [&](test::SimApp& a, const QString& what) {
        // Each path missing from the catalogue is listed once, tagged with where the walk met it
        // (for example "c:/twdemo/wv/x.wav (frmMain keys)"), so the same path met from two places
        // shows up under both.
        for (const QString& p : test::recordingsOutsideCatalogue(a.trace()))
            if (!faults.contains(p + " (" + what + ")")) faults << p + " (" + what + ")";
        // The third field of each sound event is the path played; storing its comparable form
        // means two spellings of one file count as one recording heard.
        for (const TraceEvent& e : a.sounds()) heard.insert(comparablePath(e[2]));
    };
    // The accent is set before the screen is shown, the show runs through the event gate as a real
    // event would, and half a second of virtual time lets its opening timers and sounds start.
    auto open = [&](test::SimApp& a, const QString& name) {
        test::setAccent(a, accent);
        Screen& s = a.screen(name);
        a.sim().gate().run([&] { s.show(); });
        a.run(0.5);
        return &s;
    };
    // The screen names come from a throwaway app. Every run here turns the app's own recording
    // check off, and note reads each run's trace afterwards instead.
    const QStringList names = test::SimApp({.checkRecordings = false}).app().screenNames();
    for (const QString& name : names) {
        // The clickable labels are gathered during the key run, so that each click can later get a
        // fresh run of its own.
        std::vector<QString> clickable;
        {
            test::SimApp a({.checkRecordings = false});
            Screen* s = open(a, name);
            for (const LabelDef& l : s->design().labels)
                if (l.clickable) clickable.push_back(l.name);
            // Capitals, small letters, digits with some punctuation, then Enter and Escape.
            // Waiting 1.5 seconds after each key lets its reaction play out before the next key.
            for (const char* keys : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                     "0123456789 -+*/.,", "\r\x1b"})
                for (const char* k = keys; *k; ++k) {
                    a.key(name, *k);
                    a.run(1.5);
                }
            // Two minutes of virtual time let any timer the keys started run to its end before the
            // trace is read.
            a.run(120);
            note(a, name + " keys");
        }
        // Each label gets a new app, because a click may leave the screen or change its state for
        // the next click.
        for (const QString& label : clickable) {
            test::SimApp a({.checkRecordings = false});
            open(a, name);
            a.click(name, label);
            a.run(120);
            note(a, name + " " + label);
        }
    }
    return {faults, int(heard.size())};
}

TEST(RecordingsTest, EveryRecordingTheProgramPlaysIsInTheCatalogue) {
    // 'A' and 'E' are the two accents; the Z test below ties 'A' to "zee" and 'E' to "zed".
    for (char accent : {'A', 'E'}) {
        const auto [faults, heard] = walkEveryScreen(accent);
        EXPECT_TRUE(faults.isEmpty()) << accent << ": " << faults.join('\n').toStdString();
        // An empty fault list only means something if the walk reached many recordings, so more
        // than 120 different ones must be heard.
        EXPECT_GT(heard, 120) << "the walk reached too few recordings to tell";
    }
}

TEST(RecordingsTest, TheCheckNamesWhatTheCatalogueLacksInAnySpelling) {
    test::SimApp a({.checkRecordings = false});
    // Backslashes and capitals still resolve to catalogued files. "Ouchh" and "awards.wav" are not
    // listed, so only these two come back, in the spelling they were played in.
    for (const char* path :
         {"c:\\twdemo\\wv\\Ouch.wav", "C:/TWDEMO/WV/OUCH.WAV", "c:/twdemo/wv/Ouchh.wav",
          "c:/twdemo/gf/awards.wav", "c:/twdemo/st/breakfas.wav", "c:/twdemo/av/CAT.wav"})
        a.app().sound().playNow(path);
    EXPECT_EQ(test::recordingsOutsideCatalogue(a.trace()),
              (QStringList{"c:/twdemo/wv/Ouchh.wav", "c:/twdemo/gf/awards.wav"}));
    // The second argument names paths to let through, given in lower case and without a drive, and
    // that still matches "c:/twdemo/wv/Ouchh.wav".
    EXPECT_EQ(test::recordingsOutsideCatalogue(a.trace(), {"twdemo/wv/ouchh.wav"}),
              QStringList{"c:/twdemo/gf/awards.wav"});
}

TEST(RecordingsTest, InventoryHoldsEachFileOnceAndTheNamedSets) {
    QSet<QString> seen;
    for (const Recording& r : recordings()) {
        // Duplicates are compared in comparable form, so two entries that differ only in case or
        // slashes are caught.
        EXPECT_FALSE(seen.contains(comparablePath(r.path))) << "twice: " << r.path.toStdString();
        seen.insert(comparablePath(r.path));
        if (r.kind == RecordingKind::Voice || r.kind == RecordingKind::SungLetter ||
            r.kind == RecordingKind::Fanfare) {
            EXPECT_FALSE(r.says.trimmed().isEmpty()) << r.path.toStdString();
        }
        // Sung letters and piano notes must carry a pitch above 200 Hz.
        if (r.kind == RecordingKind::SungLetter || r.kind == RecordingKind::Note) {
            EXPECT_GT(r.note.hz, 200) << r.path.toStdString();
        }
    }

    QStringList required;
    // The letter lists stop at Y, because each Z has an accent pair (Z/Ze, fz/fze, sz/sze) that is
    // listed by name below.
    for (char c = 'A'; c <= 'Y'; ++c) required << QStringLiteral("c:/twdemo/wv/%1.wav").arg(c);
    for (char c = 'a'; c <= 'y'; ++c) required << QStringLiteral("c:/twdemo/ts/s%1.wav").arg(c);
    // L0 to L30 make 31 files.
    for (int n = 0; n <= 30; ++n) required << QStringLiteral("c:/twdemo/wv/L%1.wav").arg(n);
    for (int n = 1; n <= kWrongKeySoundCount; ++n) required << wrongKeySound(n);
    for (int n = 1; n <= kPraiseSoundCount; ++n) required << praiseSound(n);
    for (const char* note :
         {"CCC", "CDD", "CEE", "CFF", "CGG", "CAA", "CLC", "CLD", "CLE", "CLF", "CLG"})
        required << QStringLiteral("c:/twdemo/wv/%1.wav").arg(note);
    // These names use backslashes while the lists above use slashes, so findRecording must accept
    // both spellings.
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
    for (ZUse use : kZUses) {
        // zRecording picks the Z file for a use and an accent letter.
        const Recording* us = findRecording(zRecording('A', use));
        const Recording* uk = findRecording(zRecording('E', use));
        ASSERT_TRUE(us && uk) << int(use);
        EXPECT_EQ(us->says, "zee");
        EXPECT_EQ(uk->says, "zed");
    }
}

TEST(RecordingsTest, MelodyNotesFollowTheTuneAndSongAgreesWithIt) {
    // expected[i] is the note for letter 'A'+i. For example, 'G' at index 6 is CLG, a held note.
    const char* expected[26] = {"CCC", "CCC", "CGG", "CGG", "CAA", "CAA", "CLG", "CFF", "CFF",
                                "CEE", "CEE", "CDD", "CCC", "CDD", "CEE", "CLC", "CGG", "CGG",
                                "CLF", "CEE", "CEE", "CLD", "CLG", "CLF", "CLE", "CLD"};
    const std::vector<SongPiece> song = alphabetSong();
    // The song may hold more than 26 pieces; its first 26 are the letters in order.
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
    // A small 'm' maps like 'M' (index 12, CCC), and a digit has no note.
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
        // The word-file folder must exist under the temporary directory before any write.
        ASSERT_TRUE(QDir(dir_.path()).mkpath("twdemo/wd"));
    }
    QString host(const QString& name) const { return dir_.path() + "/twdemo/wd/" + name; }

    QTemporaryDir dir_;
    // drive_ and files_ are declared after dir_, so they are built after it; drive_ reads
    // dir_.path() when it is made.
    DriveC drive_{dir_.path(), dir_.path()};
    WordFiles files_{drive_};
};

TEST_F(DemoDatabaseTest, WritesNineHundredNinetyNineRecordsWithTheWordsAndUsEnglish) {
    ASSERT_TRUE(writeDemoDatabase(files_, wordfile::kDatabase1));
    QFile f(host("wd.ddt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is exactly kRecordsPerFile fixed-size records, so it has no header or trailing
    // bytes.
    ASSERT_EQ(bytes.size(), kRecordsPerFile * kRecordBytes);

    const auto& words = demoWords();
    ASSERT_GE(words.size(), 30u);
    // There are at least 30 words and fewer than 998, so the checks below see both filled records
    // and empty slots.
    ASSERT_LT(words.size(), 998u);
    static const QRegularExpression upper("^[A-Z]{2,12}$");
    QSet<QString> distinct;
    for (int n = 1; n <= kRecordsPerFile; ++n) {
        const QByteArray rec = bytes.mid((n - 1) * kRecordBytes, kRecordBytes);
        const QString word = QString::fromLatin1(rec.left(kWordWidth));
        // Byte 12 is 'A' in every record, filled or empty; this is the US English that
        // readAccentLetter reports below.
        EXPECT_EQ(rec[12], 'A') << "record " << n;
        const size_t i = size_t(n - 1);
        // Records 1 to words.size() hold the demo words in order, padded to the fixed width; every
        // record after them is an empty slot.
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
    // files_.read counts records from 1, so record 1 is the first word and record words.size()+1
    // is the first empty slot.
    EXPECT_EQ(files_.read(wordfile::kDatabase1, 1).word(), fixedWord(words.front().word));
    EXPECT_EQ(files_.read(wordfile::kDatabase1, int(words.size()) + 1).word(), kEmptySlot);
    // No ".making" file is left beside the finished list.
    EXPECT_FALSE(QFileInfo::exists(host("wd.ddt.making")));
}

TEST_F(DemoDatabaseTest, NeverReplacesAnExistingList) {
    // The user's list, under another letter case of the name.
    WordRecord mine = WordRecord::withWord("MUMMY");
    mine.setAccentLetter('E');
    // The list is written under a capitalised, backslashed name. The host file's actual name is
    // taken from the folder listing, whatever case it was given.
    files_.write("c:\\twdemo\\wd\\WD.DDT", 1, mine);
    const QString existing = QDir(dir_.path() + "/twdemo/wd").entryList(QDir::Files).join(',');
    QFile f(dir_.path() + "/twdemo/wd/" + existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // With a list already present under any letter case, writing the demo database fails and
    // leaves both the file's bytes and the folder's contents as they were.
    EXPECT_FALSE(writeDemoDatabase(files_, wordfile::kDatabase1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir_.path() + "/twdemo/wd").entryList(QDir::Files).join(','), existing);
}

}  // namespace
}  // namespace bs
