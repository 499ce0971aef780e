// The list tools on small word files: the bytes each one leaves, and what a failure leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "platform/DriveC.h"
#include "support/Printers.h"
#include "support/WordFiles.h"
#include "words/ListTools.h"

namespace bs::test {
namespace {

// Tests ListTools against a temporary folder that DriveC serves as drive C, with WordFiles reading
// the word files and ListTools changing them through it. The helpers build word files byte for
// byte, so comparing whole files shows which records a tool kept, moved or rewrote. Each test lays
// files down with put, runs one tool, then compares exact bytes through get, or the whole drive
// through files(). Failures are injected by swapping the writeWhole or removeFile hooks, by an
// InjectWriteFault for one step of a write, or by a FIFO in place of a word file.
const QString kWd1 = wordfile::kDatabase1;
const QString kWd2 = wordfile::kDatabase2;
const QString kMy = wordfile::kMyDatabase;
const QString kWc = wordfile::kScratch;

// One record: a word field, an accent letter and reserved bytes that name the file and the
// record the record came from ("d0000003"), so a test sees which bytes were kept or moved.
QByteArray record(const QString& word, char accent, char tag, int n) {
    WordRecord r;
    r.setWord(word);
    r.bytes[12] = accent;
    // Seven zero-padded digits after the tag make an eight-byte mark in bytes 13 to 20, right
    // after the accent letter in byte 12.
    const QByteArray mark = tag + QByteArray::number(n).rightJustified(7, '0');
    std::copy(mark.begin(), mark.end(), r.bytes.begin() + 13);
    // The result is exactly kRecordBytes long, so records can be concatenated and compared by
    // offset.
    return QByteArray(r.bytes.data(), kRecordBytes);
}

// A word file: the words from record 1, free records after them.
QByteArray wordList(const QStringList& words, char tag, char accent = 'A',
                    int records = kRecordsPerFile) {
    // Always writes `records` records, numbered from 1; any words past that count are dropped. For
    // example, wordList({"CAT"}, 'd') gives CAT in record 1 and kEmptySlot in every later record,
    // all with accent 'A' and marks d0000001, d0000002 and so on.
    QByteArray b;
    for (int n = 1; n <= records; ++n)
        b += record(n <= words.size() ? words[n - 1] : kEmptySlot, accent, tag, n);
    return b;
}

// Keeps rec's accent and mark and replaces only the word field, so an expected record can say
// "that record's reserved bytes, with this word". rec must be one record's bytes.
QByteArray withWord(QByteArray rec, const QString& word) {
    WordRecord r;
    std::copy(rec.begin(), rec.end(), r.bytes.begin());
    r.setWord(word);
    return QByteArray(r.bytes.data(), kRecordBytes);
}

// Reads only whole records and stops at the first free one, so words after a gap are not returned.
// trimmed() drops the fixed-width padding, turning "CAT         " into "CAT".
QStringList wordsOf(const QByteArray& file) {
    QStringList out;
    for (int n = 1; n * kRecordBytes <= file.size(); ++n) {
        const QString w = wordOf(file, n);
        if (w == kEmptySlot) break;
        out << w.trimmed();
    }
    return out;
}

// numbered("W", 3) gives W0, W1, W2.
QStringList numbered(const char* stem, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QString("%1%2").arg(stem).arg(i);
    return out;
}

class ListToolsTest : public ::testing::Test {
  protected:
    // Creates the word-file folder twdemo/wd and the media folder twdemo/av that the c:\twdemo
    // paths resolve into.
    void SetUp() override {
        QDir(dir.path()).mkpath("twdemo/wd");
        QDir(dir.path()).mkpath("twdemo/av");
    }
    QString host(const QString& p) const { return drive.resolve(p).value(); }
    void put(const QString& p, const QByteArray& b) {
        // WriteOnly on a QFile truncates, so put always replaces a file whole.
        QFile f(host(p));
        // ASSERT_TRUE inside a helper returns only from put, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QByteArray get(const QString& p) const {
        QFile f(host(p));
        // A missing file reads as "(missing)", so it never equals an expected file, not even an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Every file of the drive with its bytes.
    std::map<QString, QByteArray> files() const {
        // Keys are paths relative to the drive folder, such as twdemo/wd/wd.ddt, and the map is
        // ordered, so comparing two snapshots checks every file's presence and bytes, including a
        // new leftover file.
        std::map<QString, QByteArray> out;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            if (f.open(QIODevice::ReadOnly))
                out[QDir(dir.path()).relativeFilePath(p)] = f.readAll();
        }
        return out;
    }
    // Writing the file whose name is `name` fails as a full disk would.
    void failWriting(const QString& name) {
        // The hook outlives this call, so name is captured by value. Names are compared whole:
        // failing wd.ddt leaves wd2.ddt and wd5.ddt writable. Every other file goes through the
        // real writer.
        tools.writeWhole = [name](const QString& hostPath, const QByteArray& bytes) {
            if (QFileInfo(hostPath).fileName() == name)
                return QStringLiteral("Cannot write %1: No space left on device").arg(name);
            return writeWholeFile(hostPath, bytes);
        };
    }

    // Members are built in declaration order, so dir must stay above drive, which takes its path,
    // and drive above wordFiles and tools.
    QTemporaryDir dir;
    DriveC drive{dir.path(), dir.path()};
    WordFiles wordFiles{drive};
    ListTools tools{wordFiles};
};

// ---- Add a word to MY Database ----

TEST_F(ListToolsTest, AddWritesTheFirstFreeRecordAndNothingElse) {
    put(kWd1, wordList({"CAT", "DOG", "cat"}, 'd'));
    const QByteArray my = wordList({"CLOWN", "DOG"}, 'm', 'E');
    put(kMy, my);

    // Database 1, field 1 is CAT; MY Database holds CLOWN and DOG, so record 3 is the first free
    // one.
    const AddResult added = tools.addToMyDatabase(1, 1);
    EXPECT_EQ(added.outcome, AddOutcome::Added);
    EXPECT_EQ(added.record, 3);
    EXPECT_EQ(added.word, "CAT         ");
    QByteArray expected = my;
    // Only record 3 changes, and it keeps MY Database's own accent 'E' and mark m0000003.
    expected.replace(2 * kRecordBytes, kRecordBytes, withWord(recordOf(my, 3), "CAT"));
    EXPECT_EQ(get(kMy), expected);

    // The same field again, and one MY Database holds already: nothing written.
    EXPECT_EQ(tools.addToMyDatabase(1, 1).outcome, AddOutcome::AlreadyThere);
    // Field 2 is DOG, which is already MY Database's record 2.
    EXPECT_EQ(tools.addToMyDatabase(1, 2).outcome, AddOutcome::AlreadyThere);
    EXPECT_EQ(get(kMy), expected);
    // Letter case counts.
    EXPECT_EQ(tools.addToMyDatabase(1, 3).record, 4);
    EXPECT_EQ(wordsOf(get(kMy)), (QStringList{"CLOWN", "DOG", "CAT", "cat"}));
}

TEST_F(ListToolsTest, AddNeverWritesRecord999) {
    put(kWd2, wordList({"ZEBRA"}, 'd'));
    // 998 words fill records 1 to 998; record 999 is free, yet the add reports Full.
    const QByteArray full = wordList(numbered("W", 998), 'm');
    put(kMy, full);
    EXPECT_EQ(tools.addToMyDatabase(2, 1).outcome, AddOutcome::Full);
    EXPECT_EQ(get(kMy), full);

    const QByteArray almost = wordList(numbered("W", 997), 'm');
    put(kMy, almost);
    const AddResult r = tools.addToMyDatabase(2, 1);
    EXPECT_EQ(r.outcome, AddOutcome::Added);
    EXPECT_EQ(r.record, 998);
    EXPECT_EQ(get(kMy).left(997 * kRecordBytes), almost.left(997 * kRecordBytes));
    EXPECT_EQ(recordOf(get(kMy), 998), withWord(recordOf(almost, 998), "ZEBRA"));
    EXPECT_EQ(recordOf(get(kMy), 999), recordOf(almost, 999));
    // ZEBRA now sits in record 998 and MY Database is full, so this shows the duplicate check is
    // answered before the full check.
    EXPECT_EQ(tools.addToMyDatabase(2, 1).outcome, AddOutcome::AlreadyThere);
}

// ---- Clear MY Database ----

TEST_F(ListToolsTest, ClearPutsTheTemplateOverMyDatabase) {
    const QByteArray tmpl = wordList({"CLOWN"}, 't');
    put(wordfile::kTemplate, tmpl);
    put(kMy, wordList({"CLOWN", "CAT", "DOG"}, 'm'));
    // An empty string means success.
    EXPECT_EQ(tools.clearMyDatabase(), "");
    EXPECT_EQ(get(kMy), tmpl);
}

TEST_F(ListToolsTest, ClearWithoutTheTemplateKeepsMyDatabase) {
    const QByteArray my = wordList({"CLOWN", "CAT"}, 'm');
    put(kMy, my);
    // No template was put, so the failure names its file.
    EXPECT_TRUE(tools.clearMyDatabase().contains("wd4.ddt"));
    EXPECT_EQ(get(kMy), my);
}

// ---- Delete a word ----

TEST_F(ListToolsTest, DeleteFromDatabase1TakesTheWordOutOfBothListsAndItsMediaOnly) {
    const QByteArray db = wordList({"CATS", "CAT", "DOG"}, 'd', 'A');
    const QByteArray my = wordList({"CLOWN", "CAT", "EEL"}, 'm', 'A');
    // The scratch list has its own tag 'w' and accent 'E', so the expected bytes show where its
    // records were reused.
    const QByteArray wc = wordList({"OLD", "LIST"}, 'w', 'E');
    put(kWd1, db);
    put(kMy, my);
    put(kWc, wc);
    const QStringList gone = {"CAT.jpg", "cat.WAV", "Cat.avi"};
    const QStringList kept = {"CATS.jpg", "CAT.txt", "CAT.jpg.bak", "DOG.jpg", "CA.wav"};
    for (const QString& f : gone + kept) put("c:\\twdemo\\av\\" + f, "x");
    QDir(host("c:\\twdemo\\av")).mkdir("CAT.AVI");  // not a regular file
    // A link whose name matches CAT.jpg in another case; neither the link nor its target DOG.jpg
    // may be removed.
    QFile::link(host("c:\\twdemo\\av\\DOG.jpg"), host("c:\\twdemo\\av") + "/cAt.JpG");

    // Only the exact word CAT is deleted; CATS stays in the list.
    const DeleteResult r = tools.deleteWord(1, "CAT");
    EXPECT_EQ(r.outcome, DeleteOutcome::FromDatabase);
    EXPECT_EQ(r.failure, "");

    // MY Database: its words moved into the scratch list's records.
    QByteArray myAfter;
    // MY Database is rebuilt on the scratch list's records as they were before the deletion, each
    // keeping the scratch's tag and accent 'E'.
    myAfter += withWord(recordOf(wc, 1), "CLOWN") + withWord(recordOf(wc, 2), "EEL");
    for (int n = 3; n <= kRecordsPerFile; ++n) myAfter += withWord(recordOf(wc, n), kEmptySlot);
    EXPECT_EQ(get(kMy), myAfter);
    // Database 1: whole records moved up, each keeping its own letter and bytes; the free
    // records after them are the scratch list's.
    QByteArray dbAfter = recordOf(db, 1) + recordOf(db, 3);
    for (int n = 3; n <= kRecordsPerFile; ++n) dbAfter += withWord(recordOf(wc, n), kEmptySlot);
    EXPECT_EQ(get(kWd1), dbAfter);
    // The scratch list ends as a copy of the new Database 1.
    EXPECT_EQ(get(kWc), dbAfter);

    const QStringList left = QDir(host("c:\\twdemo\\av"))
                                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // Media of the word are matched without regard to case in both the name and the .jpg, .wav and
    // .avi extensions, and only plain files are removed.
    for (const QString& f : gone) EXPECT_FALSE(left.contains(f)) << f.toStdString();
    for (const QString& f : kept + QStringList{"CAT.AVI", "cAt.JpG"})
        EXPECT_TRUE(left.contains(f)) << f.toStdString();
}

TEST_F(ListToolsTest, DeleteFromMyDatabaseKeepsTheMediaAndTheOtherLists) {
    const QByteArray db = wordList({"EEL"}, 'd');
    put(kWd1, db);
    put(kWc, wordList({}, 'w'));
    put(kMy, wordList({"CLOWN", "EEL", "FOX"}, 'm'));
    put("c:\\twdemo\\av\\EEL.jpg", "x");
    // Database 5 is MY Database; a deletion from it changes no other list and no media.
    EXPECT_EQ(tools.deleteWord(5, "EEL").outcome, DeleteOutcome::FromMyDatabase);
    // Every record, the free ones too, now comes from the empty scratch list, tag 'w' and accent
    // 'A'.
    EXPECT_EQ(get(kMy), wordList({"CLOWN", "FOX"}, 'w'));
    EXPECT_EQ(get(kWd1), db);
    EXPECT_EQ(get("c:\\twdemo\\av\\EEL.jpg"), "x");

    // A word MY Database no longer holds: nothing changes.
    const auto before = files();
    EXPECT_EQ(tools.deleteWord(5, "EEL").outcome, DeleteOutcome::NotInDatabase);
    EXPECT_EQ(files(), before);
}

TEST_F(ListToolsTest, TheProtectedWordIsNeverDeleted) {
    put(kWd2, wordList({"CLOWN", "CAT"}, 'd'));
    put(kMy, wordList({"CLOWN"}, 'm'));
    put("c:\\twdemo\\av\\CLOWN.jpg", "x");
    const auto before = files();
    // CLOWN is refused from Database 2 and from MY Database, and no file changes.
    EXPECT_EQ(tools.deleteWord(2, "CLOWN").outcome, DeleteOutcome::Refused);
    EXPECT_EQ(tools.deleteWord(5, "CLOWN").outcome, DeleteOutcome::Refused);
    EXPECT_EQ(files(), before);
    // Only the exact capitals are protected.
    put(kWd2, wordList({"CLOWN", "Clown"}, 'd'));
    EXPECT_EQ(tools.deleteWord(2, "Clown").outcome, DeleteOutcome::FromDatabase);
    EXPECT_EQ(wordsOf(get(kWd2)), QStringList{"CLOWN"});
}

TEST_F(ListToolsTest, AFullMyDatabaseDoesNotStopADeletionFromDatabase2) {
    // MY Database holds none of the deleted word, so it must keep every byte whether it has a free
    // record or none. No scratch list is put, so the first pass also runs without one.
    for (int free : {1, 0}) {  // record 999 free, or every record a word
        put(kMy, wordList(numbered("W", kRecordsPerFile - free), 'm'));
        put(kWd2, wordList({"CLOWN", "CAT", "DOG"}, 'd'));
        const QByteArray my = get(kMy);
        EXPECT_EQ(tools.deleteWord(2, "CAT").outcome, DeleteOutcome::FromDatabase);
        EXPECT_EQ(wordsOf(get(kWd2)), (QStringList{"CLOWN", "DOG"}));
        EXPECT_EQ(get(kMy), my);
    }
}

TEST_F(ListToolsTest, AWordNoLongerInTheDatabaseChangesNoList) {
    const QByteArray db = wordList({"CLOWN", "DOG"}, 'd');
    put(kWd1, db);
    put(kMy, wordList({"CLOWN"}, 'm'));
    EXPECT_EQ(tools.deleteWord(1, "CAT").outcome, DeleteOutcome::NotInDatabase);
    EXPECT_EQ(get(kWd1), db);
}

// Words from a downloaded list can hold anything: a deletion then removes the word from
// the list and no file at all.
TEST_F(ListToolsTest, AHostileWordDeletesNoFile) {
    // Each planted file is one such a word could reach if read as a wildcard or a path, and some
    // are the word plus an extension exactly, such as *.jpg for * and CAT*.wav for CAT*, so even a
    // literal match must stay.
    const QStringList hostile = {"*", "..\\wd\\wd", "a/b", "..", ".jpg", "CAT*"};
    for (const char* f :
         {"x.jpg", "a.wav", "b.avi", "CAT.jpg", "CATS.avi", "*.jpg", "..jpg", "CAT*.wav"})
        put("c:\\twdemo\\av\\" + QString(f), "x");
    QDir(dir.path()).mkpath("twdemo/av/a");
    put("c:\\twdemo\\av\\a\\b.jpg", "x");
    put("c:\\twdemo\\wd\\wd.jpg", "x");
    put(kMy, wordList({"CLOWN"}, 'm'));
    for (const QString& word : hostile) {
        put(kWd1, wordList({"CLOWN", word, "DOG"}, 'd'));
        auto before = files();
        const DeleteResult r = tools.deleteWord(1, word);
        EXPECT_EQ(r.outcome, DeleteOutcome::FromDatabase) << word.toStdString();
        EXPECT_EQ(wordsOf(get(kWd1)), (QStringList{"CLOWN", "DOG"})) << word.toStdString();
        auto after = files();
        for (auto* m : {&before, &after})
            for (const char* f : {"twdemo/wd/wd.ddt", "twdemo/wd/wc.ddt"}) m->erase(f);
        EXPECT_EQ(after, before) << word.toStdString();
    }
}

TEST_F(ListToolsTest, AMediaFileThatCannotBeDeletedIsReportedAfterTheListChanged) {
    put(kWd1, wordList({"CLOWN", "CAT"}, 'd'));
    put(kMy, wordList({"CLOWN"}, 'm'));
    put("c:\\twdemo\\av\\CAT.wav", "x");
    // Every media removal fails; the outcome still reports the deletion, since the list has
    // already been written, and the failure names the file.
    tools.removeFile = [](const QString&) { return false; };
    const DeleteResult r = tools.deleteWord(1, "CAT");
    EXPECT_EQ(r.outcome, DeleteOutcome::FromDatabase);
    EXPECT_TRUE(r.failure.contains("CAT.wav")) << r.failure.toStdString();
    EXPECT_EQ(wordsOf(get(kWd1)), QStringList{"CLOWN"});
}

// A link that leads out of the drive folder is never written or deleted through.
TEST_F(ListToolsTest, NothingOutsideTheDriveIsWrittenOrDeleted) {
    QTemporaryDir outside;
    QFile f(outside.filePath("CAT.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The empty media folder from SetUp is removed so the link can take its name.
    QDir(dir.path()).rmdir("twdemo/av");
    ASSERT_TRUE(QFile::link(outside.path(), dir.path() + "/twdemo/av"));
    put(kWd1, wordList({"CLOWN", "CAT"}, 'd'));
    put(kMy, wordList({"CLOWN"}, 'm'));
    const DeleteResult r = tools.deleteWord(1, "CAT");
    EXPECT_EQ(r.outcome, DeleteOutcome::FromDatabase);
    // The media folder leads out of the drive, so the media step reports a failure while the list
    // change stands.
    EXPECT_FALSE(r.failure.isEmpty());
    EXPECT_TRUE(QFile::exists(outside.filePath("CAT.jpg")));

    // The word files' folder a link out of the drive: nothing is written there.
    QDir(dir.path()).rename("twdemo/wd", "twdemo/wd-real");
    QDir(outside.path()).mkdir("wd");
    ASSERT_TRUE(QFile::link(outside.path() + "/wd", dir.path() + "/twdemo/wd"));
    // Database 1 is now read through the link, out of the drive folder.
    QFile::copy(dir.path() + "/twdemo/wd-real/wd.ddt", outside.path() + "/wd/wd.ddt");
    const QByteArray before = get(kWd1);
    // The streamed call runs only when the check fails, to show its message.
    EXPECT_TRUE(tools.sortByLength(1).contains("outside")) << tools.sortByLength(1).toStdString();
    EXPECT_EQ(get(kWd1), before);
    // Neither a scratch list nor a temporary file was left in the outside folder.
    EXPECT_EQ(QDir(outside.path() + "/wd").entryList(QDir::Files), QStringList{"wd.ddt"});
}

TEST_F(ListToolsTest, AWordFileThatIsNoFileIsToldAndNotWaitedOn) {
    put(kMy, wordList({"CLOWN"}, 'm'));
    // Opening a FIFO for reading would wait for a writer, so the test only finishes if the tools
    // refuse it rather than open it.
    ASSERT_EQ(mkfifo(QFile::encodeName(host(kWd1)).constData(), 0600), 0);
    const QString failure = tools.sortAlphabetically(1);
    EXPECT_TRUE(failure.contains("wd.ddt")) << failure.toStdString();
    EXPECT_EQ(tools.deleteWord(1, "CAT").outcome, DeleteOutcome::Failed);
    // The failed deletion did not rebuild MY Database.
    EXPECT_EQ(get(kMy), wordList({"CLOWN"}, 'm'));
}

// ---- Sort and mix ----

TEST_F(ListToolsTest, SortAlphabeticallyIgnoresCaseAndPutsAWordBeforeItsLongerForms) {
    struct Row {
        QStringList words, sorted;
    };
    const Row rows[] = {
        {{"dog", "CAT", "cats", "Ant"}, {"Ant", "CAT", "cats", "dog"}},
        {{"DOG", "ANT"}, {"ANT", "DOG"}},  // two words are sorted too
        {{"CATS", "ZOO", "CAT", "ICE CREAM", "ICE"}, {"CAT", "CATS", "ICE", "ICE CREAM", "ZOO"}},
        {{"ONE"}, {"ONE"}},
        {{}, {}},
    };
    for (const Row& row : rows) {
        put(kWd2, wordList(row.words, 'd'));
        // Each row starts from an empty scratch list with accent 'E', so the sorted file must be
        // built on its records.
        put(kWc, wordList({}, 'w', 'E'));
        EXPECT_EQ(tools.sortAlphabetically(2), "");
        EXPECT_EQ(get(kWd2), wordList(row.sorted, 'w', 'E')) << row.words.join(',').toStdString();
        EXPECT_EQ(get(kWc), get(kWd2));
        QByteArray lines;
        // One line per word: its fixedWord form between double quotes, ending in CRLF; an empty
        // list leaves the text scratch empty.
        for (const QString& w : row.sorted) lines += '"' + fixedWord(w).toLatin1() + "\"\r\n";
        EXPECT_EQ(get(wordfile::kSortScratch), lines);
    }
}

TEST_F(ListToolsTest, SortByLengthKeepsEveryWordInFileOrderWithinALength) {
    put(kWd1, wordList({"ELEPHANT", "A", "CAT", "GO", "DOG", "I", "HIPPOPOTAMUS", "OX"}, 'd'));
    EXPECT_EQ(tools.sortByLength(1), "");
    // Stable within a length: GO stays before OX and CAT before DOG, as in the file.
    EXPECT_EQ(wordsOf(get(kWd1)),
              (QStringList{"A", "I", "GO", "OX", "CAT", "DOG", "ELEPHANT", "HIPPOPOTAMUS"}));
    // The eight words fill records 1 to 8, so record 9 must be free.
    EXPECT_EQ(recordOf(get(kWd1), 9).left(kWordWidth), kEmptySlot.toLatin1());
}

TEST_F(ListToolsTest, MixGivesAPermutation) {
    const QStringList words = numbered("W", 30);
    std::set<QStringList> orders;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        put(kMy, wordList(words, 'm'));
        put(kWc, wordList({}, 'w'));
        // Each seed should give a permutation of the same 30 words in a full-length file; across
        // five seeds at least two orders must differ.
        tools.random().seed(seed);
        EXPECT_EQ(tools.mix(5), "");
        QStringList mixed = wordsOf(get(kMy));
        orders.insert(mixed);
        mixed.sort();
        QStringList all = words;
        all.sort();
        EXPECT_EQ(mixed, all);
        EXPECT_EQ(get(kMy).size(), kRecordsPerFile * kRecordBytes);
    }
    EXPECT_GT(orders.size(), 1u);
    for (const QStringList& few : {QStringList{"ONE"}, QStringList{}}) {
        // The scratch list from the last seed is still there, so one word or none comes back on
        // its records, tagged 'w'.
        put(kMy, wordList(few, 'm'));
        EXPECT_EQ(tools.mix(5), "");
        EXPECT_EQ(get(kMy), wordList(few, 'w'));
    }
}

// A scratch list made fresh takes the US/UK letter of Database 1, so sorting or mixing
// Database 1 never loses it.
TEST_F(ListToolsTest, AFreshScratchListCarriesTheAccent) {
    const auto sort = [&](int db) { return tools.sortAlphabetically(db); };
    const auto byLength = [&](int db) { return tools.sortByLength(db); };
    const auto mix = [&](int db) { return tools.mix(db); };
    // std::function lets the three lambdas share one vector.
    for (const auto& tool : std::vector<std::function<QString(int)>>{sort, byLength, mix}) {
        // The scratch list is removed first, so each tool has to make a fresh one.
        QFile::remove(host(kWc));
        put(kWd1, wordList({"DOG", "CAT"}, 'd', 'E'));
        EXPECT_EQ(tool(1), "");
        const QByteArray after = get(kWd1);
        ASSERT_EQ(after.size(), kRecordsPerFile * kRecordBytes);
        for (int n = 1; n <= kRecordsPerFile; ++n)
            ASSERT_EQ(after[(n - 1) * kRecordBytes + 12], 'E') << n;
    }
    // A short scratch list keeps its own records and gets the rest.
    put(kWc, wordList({}, 'w', 'A', 2));
    put(kWd2, wordList({"DOG"}, 'd', 'A'));
    EXPECT_EQ(tools.sortByLength(2), "");
    EXPECT_EQ(get(kWd2)[12], 'A');
    // Records 1 and 2 keep the scratch list's 'A'; record 3 is made fresh and takes 'E' from
    // Database 1, as Database 2's own accent is 'A'.
    EXPECT_EQ(get(kWd2)[2 * kRecordBytes + 12], 'E');
}

// ---- Failures ----

// A write that fails at any step leaves every list as it was and says what failed.
TEST_F(ListToolsTest, AFailedWriteLeavesEveryListAsItWas) {
    struct Row {
        const char* name;
        std::function<QString(ListTools&)> run;
        const char* failing;
    };
    // Each run returns the failure text, which must name the failing file.
    const auto del1 = [](ListTools& t) { return t.deleteWord(1, "CAT").failure; };
    const auto del5 = [](ListTools& t) { return t.deleteWord(5, "CAT").failure; };
    // Database 2, field 3 is FOX, which MY Database lacks, so the add would write wd5.ddt.
    const auto add = [](ListTools& t) { return t.addToMyDatabase(2, 3).failure; };
    const auto clear = [](ListTools& t) { return t.clearMyDatabase(); };
    const auto sort = [](ListTools& t) { return t.sortAlphabetically(1); };
    const auto byLength = [](ListTools& t) { return t.sortByLength(2); };
    const auto mix = [](ListTools& t) { return t.mix(5); };
    const Row rows[] = {
        {"delete from Database 1, scratch", del1, "wc.ddt"},
        {"delete from Database 1, MY Database", del1, "wd5.ddt"},
        {"delete from Database 1, Database 1", del1, "wd.ddt"},
        {"delete from MY Database", del5, "wd5.ddt"},
        {"add", add, "wd5.ddt"},
        {"clear", clear, "wd5.ddt"},
        {"sort, text scratch", sort, "we.ddt"},
        {"sort, scratch", sort, "wc.ddt"},
        {"sort, database", sort, "wd.ddt"},
        {"sort by length", byLength, "wd2.ddt"},
        {"mix", mix, "wd5.ddt"},
    };
    // The same tools serve every row; failWriting replaces the hook each time, and every file is
    // laid down again.
    for (const Row& row : rows) {
        put(kWd1, wordList({"CAT", "ANT", "CLOWN"}, 'd'));
        put(kWd2, wordList({"CLOWN", "EMU", "FOX", "GO"}, 'e'));
        put(kMy, wordList({"CLOWN", "CAT", "DOG", "BEE"}, 'm'));
        put(wordfile::kTemplate, wordList({"CLOWN"}, 't'));
        put(kWc, wordList({}, 'w'));
        // The text scratch holds an old line, so any change to it is visible.
        put(wordfile::kSortScratch, "\"LEFT BY AN  \"\r\n");
        // A deletion from Database 1 would remove this file, so it must stay when a list write
        // fails.
        put("c:\\twdemo\\av\\CAT.jpg", "x");
        auto before = files();
        failWriting(row.failing);
        const QString failure = row.run(tools);
        EXPECT_TRUE(failure.contains(row.failing)) << row.name << ": " << failure.toStdString();
        auto after = files();
        for (auto* m : {&before, &after})
            for (const char* f : {"twdemo/wd/wc.ddt", "twdemo/wd/we.ddt"})
                if (QString(row.failing) != QFileInfo(f).fileName()) m->erase(f);
        EXPECT_EQ(after, before) << row.name;
    }
}

// The sort's text scratch is replaced whole by the program's own writer: whichever step of
// that write fails, the old text scratch and every list stay as they were.
TEST_F(ListToolsTest, ASortThatCannotWriteItsTextScratchLeavesTheOldOneAndEveryList) {
    for (const WriteStep step :
         {WriteStep::Create, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        // Labels any failure with the step's number.
        SCOPED_TRACE(int(step));
        put(kWd1, wordList({"CAT", "ANT"}, 'd'));
        put(kWc, wordList({}, 'w'));
        put(wordfile::kSortScratch, "\"LEFT BY AN  \"\r\n");
        const auto before = files();
        // Fails with EIO only at the chosen step and only for the temporary file of we.ddt; every
        // other write goes through. The fault lives for one pass of the loop.
        const InjectWriteFault fault([step](WriteStep s, const QString& temp, qint64) {
            return s == step && temp.contains("we.ddt") ? EIO : 0;
        });
        const QString failure = tools.sortAlphabetically(1);
        EXPECT_TRUE(failure.contains("we.ddt")) << failure.toStdString();
        // The whole drive is compared, so a leftover temporary file or a changed scratch list
        // would fail too.
        EXPECT_EQ(files(), before);
    }
}

}  // namespace
}  // namespace bs::test
