// Word records: the 21-byte layout, text conversion and the Z rule.
#include <gtest/gtest.h>

#include "shell/Recordings.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

// The word field is 12 characters, padded with spaces or cut to fit, and the accent letter is the
// byte after it (byte 12, as setAccent writes it); bytes 13 to 20 keep whatever they held.
TEST(WordRecord, FieldsAreFixedWidthAndOtherBytesArePreserved) {
    WordRecord r;
    r.bytes.fill('#');
    r.setWord("CAT");
    EXPECT_EQ(r.word(), "CAT         ");
    r.setWord("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(r.word(), "ABCDEFGHIJKL");
    r.setAccentLetter('E');
    EXPECT_EQ(r.accentLetter(), 'E');
    for (int i = 13; i < 21; ++i) EXPECT_EQ(r.bytes[size_t(i)], '#');
    // Each character takes one byte, É as 0xC9 and € as 0x80 as in Windows-1252, so the word reads
    // back unchanged.
    r.setWord(QString::fromUtf8("CAFÉ€"));
    EXPECT_EQ(quint8(r.bytes[3]), 0xC9);
    EXPECT_EQ(quint8(r.bytes[4]), 0x80);
    EXPECT_EQ(r.word().trimmed(), QString::fromUtf8("CAFÉ€"));
}

TEST(WordFiles, ReadsAndWritesRecordsInPlace) {
    SimApp s;
    const WordFiles& f = s.app().words();
    const QString path = "c:\\twdemo\\wd\\test.ddt";
    // Reading a missing file creates it empty and yields no word and no letter.
    const WordRecord none = f.read(path, 3);
    EXPECT_EQ(none, WordRecord{});
    EXPECT_EQ(s.readFile(path).size(), 0);
    // Record n starts at byte (n - 1) * 21, so writing record 2 into an empty file makes it 42
    // bytes long, with record 1 left as zero bytes.
    f.write(path, 2, WordRecord::withWord("DOG"));
    EXPECT_EQ(s.readFile(path).size(), 42);
    EXPECT_EQ(f.read(path, 2).word(), "DOG         ");
    // A record past the end of the file reads as an empty record.
    EXPECT_EQ(f.read(path, 5), WordRecord{});
}

TEST(WordFiles, AllRecordsAtOnceAreWhatReadingThemOneByOneGives) {
    SimApp s;
    const WordFiles& f = s.app().words();
    const QString path = "c:\\twdemo\\wd\\whole.ddt";
    // A missing file: created empty, every record no word.
    const auto none = f.readRecords(path);
    // Index 998 is the last of the kRecordsPerFile records a file holds.
    ASSERT_EQ(none.size(), size_t(kRecordsPerFile));
    EXPECT_EQ(none[0], WordRecord{});
    EXPECT_EQ(none[998], WordRecord{});
    EXPECT_TRUE(f.exists(path));
    // Records with other bytes set, one at the very end, and a last one cut short by the
    // end of the file (it reads as no word), then a file longer than 999 records.
    WordRecord odd = WordRecord::withWord("OWL");
    odd.setAccentLetter('E');
    odd.bytes[20] = 'x';
    f.write(path, 1, WordRecord::withWord("CAT"));
    f.write(path, 7, odd);
    f.write(path, 9, WordRecord::withWord("DOG"));
    QByteArray bytes = s.readFile(path);
    // Record 9 fills bytes 168 to 188, so chopping 5 bytes leaves only 16 of its 21, and a short
    // record reads as empty.
    bytes.chop(5);
    s.writeFile(path, bytes);
    // readRecords must agree with read for every record number, whether the record is whole, cut
    // short or past the end.
    auto check = [&] {
        const auto all = f.readRecords(path);
        for (int n = 1; n <= kRecordsPerFile; ++n)
            ASSERT_EQ(all[size_t(n - 1)], f.read(path, n)) << "record " << n;
    };
    check();
    EXPECT_EQ(f.readRecords(path)[6], odd);
    EXPECT_EQ(f.readRecords(path)[8], WordRecord{});
    f.write(path, 999, WordRecord::withWord("END"));
    // The 60 bytes past record 999 must not change any record either read gives.
    s.writeFile(path, s.readFile(path) + QByteArray(60, 'z'));
    check();
    EXPECT_EQ(f.readRecords(path)[998].word(), "END         ");
}

TEST(WordFiles, AMissingFolderIsARunTimeError) {
    // Without the twdemo folders the file cannot be created, so even reading fails instead of
    // yielding an empty record.
    SimApp s({.installFolders = false});
    EXPECT_THROW(s.app().words().read(wordfile::kDatabase1, 1), RunTimeError);
    EXPECT_THROW(s.app().words().readRecords(wordfile::kDatabase1), RunTimeError);
    EXPECT_THROW(s.app().words().write("c:\\nothere\\x.ddt", 1, {}), RunTimeError);
}

TEST(AccentZ, PicksTheRecordingOfThePairByTheSetting) {
    EXPECT_EQ(zRecording('A', ZUse::Sample), "c:/twdemo/wv/fz.wav");
    EXPECT_EQ(zRecording('E', ZUse::Sample), "c:/twdemo/wv/fze.wav");
    EXPECT_EQ(zRecording('E', ZUse::Name), "c:/twdemo/wv/Ze.wav");
    EXPECT_EQ(zRecording('A', ZUse::Sung), "c:/twdemo/ts/sz.wav");
    // Only the capitals A and E pick a recording; a lowercase letter, a blank, a zero byte or a
    // character outside Latin-1 gives an empty path for every use.
    for (QChar c : {QChar(' '), QChar('a'), QChar('e'), QChar(0), QChar(0x100 + 'A')})
        for (ZUse use : kZUses) EXPECT_TRUE(zRecording(c, use).isEmpty());
}

TEST(WordMedia, OnlyPlainNamesBecomePaths) {
    struct Row {
        const char* word;
        const char* picture;  // nullptr: no media
    };
    const Row rows[] = {
        {"CAT         ", "c:\\twdemo\\av\\CAT.jpg"},
        {"ICE CREAM   ", "c:\\twdemo\\av\\ICE CREAM.jpg"},
        {"DON'T", "c:\\twdemo\\av\\DON'T.jpg"},
        {"X-RAY", "c:\\twdemo\\av\\X-RAY.jpg"},
        {"..", nullptr},
        {".HIDDEN", nullptr},
        {"a\\b", nullptr},
        {"a/b", nullptr},
        {"C:X", nullptr},
        {"*", nullptr},
        {"            ", nullptr},
    };
    for (const Row& r : rows) {
        // Trailing spaces are dropped and inner spaces, apostrophes and hyphens kept; a leading
        // dot, a path separator, a drive colon, a wildcard or an all-blank word gives no path.
        const auto p = wordMediaPath(QString::fromUtf8(r.word), MediaKind::Picture);
        if (r.picture)
            EXPECT_EQ(p.value_or("none"), QString::fromUtf8(r.picture)) << r.word;
        else
            EXPECT_FALSE(p.has_value()) << r.word;
    }
    // Each media kind has its own extension in the same av folder.
    EXPECT_EQ(*wordMediaPath("DOG", MediaKind::Recording), "c:\\twdemo\\av\\DOG.wav");
    EXPECT_EQ(*wordMediaPath("DOG", MediaKind::Video), "c:\\twdemo\\av\\DOG.avi");
}

TEST(WholeFile, ReplacesInOneStepAndReportsWhatFailed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wd.ddt");
    // An empty string means the write succeeded.
    EXPECT_EQ(writeWholeFile(path, "old"), "");
    EXPECT_EQ(writeWholeFile(path, "new bytes"), "");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new bytes");
    // Only the target file remains, so no temporary file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"wd.ddt"});
    const QString err = writeWholeFile(dir.filePath("missing/wd.ddt"), "x");
    // On failure the message names the file it could not write.
    EXPECT_TRUE(err.contains("wd.ddt")) << err.toStdString();
}

}  // namespace
}  // namespace bs::test
