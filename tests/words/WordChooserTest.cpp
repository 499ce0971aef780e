// The spelling screen's word chooser and list tools: opening and filling the list,
// picking, adding to MY Database, clearing it, deleting a word, sorting and mixing, and
// what the screen does when a word file cannot be written.

#include "SpellFixture.h"
#include "layouts/ChooserDesign.h"
#include "words/Spell.h"

namespace bs::test {
namespace {

using namespace spellCtl;
using namespace chooserCtl;

// Short names for the word files these tests write and read; kDb5 is MY Database, the file that
// Add, Clear and deletions from Database 1 change.
const QString kDb1 = wordfile::kDatabase1;
const QString kDb2 = wordfile::kDatabase2;
const QString kDb5 = wordfile::kMyDatabase;
// Folder of the screen's own effect sounds; SetUp writes the four that the tools play, and voice()
// builds their expected log lines from it.
const QString kWv = QStringLiteral("c:\\twdemo\\wv\\");

// Builds the exact log line for a word's own recording in the av folder, the folder where
// wordRecording and the delete tests put word media, for comparison with linesSince.
QString said(const QString& w) {
    return "playWhenFree c:\\twdemo\\av\\" + w + ".wav started";
}
// Builds the exact log line for an effect in kWv; for example, voice("oops") gives the line for
// c:\twdemo\wv\oops.wav.
QString voice(const QString& name) {
    return "playWhenFree " + kWv + name + ".wav started";
}

class WordChooserTest : public SpellFixture {
  protected:
    // Writes each tool effect as a 0.2-second wav before every test, so the effects checked with
    // voice() exist on the drive.
    void SetUp() override {
        SpellFixture::SetUp();
        for (const char* v : {"twang4", "twang6", "oops", "ono"}) a.writeWav(kWv + v + ".wav", 0.2);
    }
    ListBox& list() { return screen().list(kList); }
    // Reads the rows afresh on each call, so a refill or an emptied list shows up at once.
    QStringList items() {
        QStringList out;
        for (int i = 0; i < list().count(); ++i) out << list().item(i)->text();
        return out;
    }
    // Reads a word file as fixed records: each one is kRecordBytes long, and its first kWordWidth
    // bytes hold the word in CP1252. The loop stops at the first kEmptySlot record or when less
    // than a whole record remains, and it trims the padding. A file holding CAT, DOG and then an
    // empty slot gives {CAT, DOG}.
    QStringList wordsIn(const QString& file) {
        QStringList out;
        const QByteArray b = a.readFile(file);
        for (int n = 0; (n + 1) * kRecordBytes <= b.size(); ++n) {
            const QString w = fromCp1252(b.mid(n * kRecordBytes, kWordWidth));
            if (w == kEmptySlot) break;
            out << w.trimmed();
        }
        return out;
    }
    // Opens the chooser by its button and clicks into the list.
    void openAndFill() {
        click(kChoose);
        // The list is filled only once it gets focus; run(0) lets the screen act on the focus
        // before the caller reads or highlights rows.
        a.focus(kSpell, kList);
        a.run(0);
    }
    // Gives true only when every chooser control is shown. It is not the opposite of toolsHidden:
    // with some controls shown and others not, both give false.
    bool toolsShown() {
        for (const QString& c : chooserControls())
            if (!shown(c)) return false;
        return true;
    }
    bool toolsHidden() {
        for (const QString& c : chooserControls())
            if (shown(c)) return false;
        return true;
    }
    // Replaces the list tools' whole-file writer. A write to the file whose base name equals name
    // returns a no-space error text and writes nothing; any other path goes through
    // writeWholeFile. Each call replaces the hook before it, so only the file named last fails.
    void failWriting(const QString& name) {
        spell().listTools().writeWhole = [name](const QString& hostPath, const QByteArray& b) {
            if (QFileInfo(hostPath).fileName() == name)
                return QStringLiteral("Cannot write %1: No space left on device").arg(name);
            return writeWholeFile(hostPath, b);
        };
    }
};

// ---- opening, filling, picking ---------------------------------------------------------

TEST_F(WordChooserTest, TheListFillsWhenFocusedAndPicksOnEnterOrDoubleClick) {
    // The "1" entry sits where the fill treats the list as ended, so the list stops after HORSE
    // and EMU is never shown.
    writeDatabase(kDb2, {"CAT", "DOG", "HORSE", "1", "EMU"});
    for (const char* w : {"CAT", "DOG", "HORSE"}) wordRecording(w, 0.3);
    FrmSpell& s = open(2);
    a.run(1);
    // '+' moves on by one word, so the index saved before the fill is not the starting one.
    key('+');
    a.run(1);
    click(levelButton(5));  // the button resets the level; "/" would keep it
    a.run(2);
    click(kChoose);
    // Choosing by the button after the level-5 button leaves the level filter at 0, and the
    // indicators follow it.
    EXPECT_EQ(s.levelFilter(), 0);
    EXPECT_TRUE(shown(levelIndicator(0)));
    EXPECT_FALSE(shown(levelIndicator(5)));
    EXPECT_TRUE(toolsShown());
    EXPECT_EQ(list().count(), 0);  // filled when the user clicks into it
    // Saved to show that filling the list leaves the current word alone.
    const int index = s.wordIndex();
    a.focus(kSpell, kList);
    a.run(0);
    EXPECT_EQ(items(), (QStringList{"CAT", "DOG", "HORSE"}));  // up to the first free record
    EXPECT_EQ(s.listFilled(), 1);
    EXPECT_EQ(s.wordIndex(), index);
    EXPECT_EQ(list().columns(), 5);

    // Row 2 is HORSE, and Enter makes the word index 3, so the index is the row plus one. The line
    // then shows five stars and the tools close.
    list().setCurrentRow(2);
    size_t m = mark();
    a.controlKey(kSpell, kList, 13);
    a.run(1);
    EXPECT_EQ(s.wordIndex(), 3);
    EXPECT_EQ(line(), " * * * * *     ");
    EXPECT_EQ(linesSince(m), QStringList{said("HORSE")});
    EXPECT_TRUE(toolsHidden());
    // Keys reach the game again.
    voices();
    // Typing 'h' fills the first letter of HORSE, which shows the keys went to the game and not to
    // the list.
    key('h');
    EXPECT_EQ(line(), "   H * * * *   ");

    // A double click also puts the clear prompt away; nothing highlighted picks the first.
    click(kChoose);
    click(kClearMy);
    EXPECT_TRUE(shown(kClearPrompt));
    // Row -1 means nothing is highlighted, and the double click then picks record 1.
    list().setCurrentRow(-1);
    a.doubleClick(kSpell, kList);
    a.run(1);
    EXPECT_EQ(s.wordIndex(), 1);
    EXPECT_FALSE(shown(kClearPrompt));
    EXPECT_FALSE(shown(kClearYes));
}

TEST_F(WordChooserTest, TheKeyOpensTheChooserAndKeepsTheLevel) {
    writeDatabase(kDb1, wordsOf(30, 4));
    FrmSpell& s = open(1);
    click(levelButton(4));
    a.run(2);
    // Unlike the Choose button, the '/' key keeps level 4 and records the current word as the one
    // to return to.
    key('/');
    EXPECT_TRUE(toolsShown());
    EXPECT_EQ(s.levelFilter(), 4);
    EXPECT_EQ(s.returnIndex(), s.wordIndex());
    // A second opening keeps a filled list.
    a.focus(kSpell, kList);
    a.run(0);
    // Enter picks a word and closes the chooser; opening it again with '/' must keep the 30 rows
    // already filled.
    key(13);  // Enter in the list
    key('/');
    EXPECT_EQ(list().count(), 30);
}

TEST_F(WordChooserTest, AFullListShowsItsNoticeWhichLeadsToTheMainMenu) {
    QStringList words;
    // Every record holds a word, so no free record ends the fill; the list then holds 999 rows and
    // the full notice shows.
    for (int i = 0; i < spell::kRecords; ++i) words << QString("W%1").arg(i);
    writeDatabase(kDb1, words);
    FrmSpell& s = open(1);
    openAndFill();
    EXPECT_EQ(list().count(), 999);
    EXPECT_TRUE(shown(kListFull));
    // Clicking the notice leaves for the main menu and clears the filled flag, so the next opening
    // fills the list again.
    click(kListFull);
    a.run(0);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmMain"});
    EXPECT_EQ(s.listFilled(), 0);
}

// ---- adding to MY Database ---------------------------------------------------------------

TEST_F(WordChooserTest, AddCopiesTheHighlightedWordIntoMyDatabase) {
    // EMU is in both files, so adding it is refused later, while DOG is appended.
    writeDatabase(kDb1, {"CAT", "DOG", "EMU"});
    writeDatabase(kDb5, {"CLOWN", "EMU"});
    FrmSpell& s = open(1);
    a.run(1);
    openAndFill();
    // Row 1 is DOG. Add appends it after MY Database's last word, plays twang4 and also picks it,
    // so it becomes word 2 with three stars.
    list().setCurrentRow(1);
    size_t m = mark();
    click(kAddToMy);
    a.run(1);
    EXPECT_EQ(wordsIn(kDb5), (QStringList{"CLOWN", "EMU", "DOG"}));
    EXPECT_EQ(linesSince(m), QStringList{voice("twang4")});
    EXPECT_EQ(s.wordIndex(), 2);
    EXPECT_EQ(line(), " * * *     ");
    EXPECT_TRUE(toolsShown());  // the chooser comes back

    // Row 2 is EMU, which is already in MY Database, so only the oops effect plays and the file
    // stays as it was.
    list().setCurrentRow(2);
    m = mark();
    click(kAddToMy);
    a.run(1);
    EXPECT_EQ(linesSince(m), QStringList{voice("oops")});
    EXPECT_EQ(wordsIn(kDb5), (QStringList{"CLOWN", "EMU", "DOG"}));

    // Nothing highlighted: the first word.
    list().setCurrentRow(-1);
    click(kAddToMy);
    EXPECT_EQ(wordsIn(kDb5), (QStringList{"CLOWN", "EMU", "DOG", "CAT"}));
}

TEST_F(WordChooserTest, AddInMyDatabaseSaysNoAndAFullOneLeadsToTheMainMenu) {
    writeDatabase(kDb5, {"CLOWN", "EMU"});
    // With MY Database itself open, Add plays ono and leaves the file exactly as it was.
    open(5);
    a.run(1);
    openAndFill();
    const QByteArray my = a.readFile(kDb5);
    size_t m = mark();
    click(kAddToMy);
    a.run(1);
    EXPECT_EQ(linesSince(m), QStringList{voice("ono")});
    EXPECT_EQ(a.readFile(kDb5), my);
    click(kLeave);  // the list has the keys: Esc would be its own
    a.run(0);
    a.screen("frmspellEn").hide();

    writeDatabase(kDb1, {"CAT"});
    QStringList words;
    // 998 words fill record 998, which makes MY Database full. Adding CAT then shows the full
    // notice, hides the tools and writes nothing.
    for (int i = 0; i < 998; ++i) words << QString("W%1").arg(i);
    writeDatabase(kDb5, words);
    FrmSpell& s = open(1);
    a.run(1);
    openAndFill();
    const QByteArray full = a.readFile(kDb5);
    click(kAddToMy);
    EXPECT_TRUE(shown(kMyFull));
    EXPECT_TRUE(toolsHidden());
    EXPECT_EQ(a.readFile(kDb5), full);
    key('#');  // lower case, which the notice's exit puts back
    click(kMyFull);
    a.run(0);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmMain"});
    EXPECT_EQ(s.letterCase(), 0);
    EXPECT_EQ(s.listFilled(), 0);
}

// ---- clearing MY Database ----------------------------------------------------------------

TEST_F(WordChooserTest, ClearAsksAndOnYesPutsTheTemplateOverMyDatabase) {
    writeDatabase(kDb2, {"CAT"});
    writeDatabase(kDb5, {"CLOWN", "CAT", "DOG"});
    // The template is written with an 'E' setting, so the byte comparison at the end shows that
    // the whole file was copied, not just its words.
    writeDatabase(wordfile::kTemplate, {"CLOWN"}, 'E');
    open(2);
    a.run(1);
    size_t m = mark();
    click(kChoose);
    click(kClearMy);
    a.run(1);
    EXPECT_EQ(linesSince(m), QStringList{voice("twang6")});
    // The prompt takes the title's place while it shows, and the tools stay up.
    EXPECT_FALSE(shown(kTitle));
    for (const QString& c : {kClearPrompt, kClearYes, kClearNo}) EXPECT_TRUE(shown(c));
    EXPECT_TRUE(toolsShown());
    // No puts the title back and leaves MY Database as it was.
    click(kClearNo);
    EXPECT_TRUE(shown(kTitle));
    EXPECT_FALSE(shown(kClearPrompt));
    EXPECT_EQ(wordsIn(kDb5), (QStringList{"CLOWN", "CAT", "DOG"}));

    click(kClearMy);
    click(kClearYes);
    a.run(0);
    EXPECT_EQ(a.readFile(kDb5), a.readFile(wordfile::kTemplate));
    EXPECT_EQ(a.shownScreens(), QStringList{"frmMain"});
}

// ---- deleting a word ------------------------------------------------------------------------

TEST_F(WordChooserTest, DeleteFromDatabase1GoesOnWithTheNextWord) {
    writeDatabase(kDb1, {"ANT", "CAT", "DOG", "EMU"});
    writeDatabase(kDb5, {"CLOWN", "CAT"});
    for (const char* w : {"ANT", "CAT", "DOG"}) wordRecording(w, 0.3);
    a.writeFile("c:\\twdemo\\av\\CAT.jpg", "x");
    // CATS.jpg starts with the deleted word but must survive; only the files named after the word
    // itself are removed.
    a.writeFile("c:\\twdemo\\av\\CATS.jpg", "x");
    FrmSpell& s = open(1);
    a.run(1);
    // '+' moves from ANT to CAT, the word that will be deleted.
    key('+');
    a.run(1);
    openAndFill();
    key(']');  // the list has the focus: the key is the list's, not the screen's
    click(kDelete);
    EXPECT_TRUE(shown(kDeletePrompt));
    EXPECT_TRUE(toolsHidden());
    a.run(1);
    size_t m = mark();
    click(kDeleteYes);
    a.run(1);
    // CAT leaves Database 1 and MY Database alike, and its picture and recording are removed.
    EXPECT_EQ(wordsIn(kDb1), (QStringList{"ANT", "DOG", "EMU"}));
    EXPECT_EQ(wordsIn(kDb5), QStringList{"CLOWN"});
    EXPECT_FALSE(QFile::exists(a.host("c:\\twdemo\\av\\CAT.jpg")));
    EXPECT_FALSE(QFile::exists(a.host("c:\\twdemo\\av\\CAT.wav")));
    EXPECT_TRUE(QFile::exists(a.host("c:\\twdemo\\av\\CATS.jpg")));
    // Still on the screen with the word that followed; the game's table keeps the old list
    // until the chooser fills again.
    EXPECT_EQ(s.wordIndex(), 3);
    EXPECT_EQ(s.currentWord().text, "DOG");
    EXPECT_EQ(s.table().at(2).text, "CAT");
    EXPECT_EQ(linesSince(m), QStringList{said("DOG")});
    EXPECT_EQ(line(), " * * *     ");
    // The list is marked unfilled, so the next focus reads the file without CAT.
    EXPECT_EQ(s.listFilled(), 0);
    EXPECT_FALSE(shown(kDeletePrompt));
    EXPECT_EQ(a.shownScreens(), QStringList{kSpell});
    openAndFill();
    EXPECT_EQ(items(), (QStringList{"ANT", "DOG", "EMU"}));
}

TEST_F(WordChooserTest, DeleteFromMyDatabaseKeepsTheMediaAndLeaves) {
    writeDatabase(kDb5, {"CLOWN", "EEL", "FOX"});
    a.writeFile("c:\\twdemo\\av\\EEL.jpg", "x");
    open(5);
    a.run(1);
    // '+' moves to EEL, and ']' opens the delete prompt straight from the game keys.
    key('+');
    key(']');
    click(kDeleteYes);
    a.run(0);
    EXPECT_EQ(wordsIn(kDb5), (QStringList{"CLOWN", "FOX"}));
    EXPECT_TRUE(QFile::exists(a.host("c:\\twdemo\\av\\EEL.jpg")));
    EXPECT_EQ(a.shownScreens(), QStringList{"frmMain"});
}

TEST_F(WordChooserTest, ClownIsNotDeleted) {
    writeDatabase(kDb2, {"CLOWN", "CAT"});
    open(2);
    a.run(1);
    // CLOWN is the current word. Both the ']' key and the Delete button are tried: each shows the
    // cannot-delete notice in place of the prompt, and clicking the notice closes it before the
    // next round.
    for (bool byKey : {true, false}) {
        if (byKey)
            key(']');
        else
            click(kDelete);
        EXPECT_TRUE(shown(kNotDeletable));
        EXPECT_FALSE(shown(kDeletePrompt));
        click(kNotDeletable);
    }
    EXPECT_EQ(wordsIn(kDb2), (QStringList{"CLOWN", "CAT"}));
}

// ---- sorting and mixing ---------------------------------------------------------------------

TEST_F(WordChooserTest, SortingEmptiesTheListUntilItIsFocusedAgain) {
    // Mixed case shows that the alphabetical sort ignores case: Ant, CAT, cats, dog.
    writeDatabase(kDb1, {"dog", "CAT", "cats", "Ant"});
    FrmSpell& s = open(1);
    a.run(1);
    key('+');
    openAndFill();
    // Sorting rewrites the file, resets the word index to 0 and empties the list until it gets
    // focus again, with the tools still up.
    click(kSortAlphabetically);
    EXPECT_EQ(wordsIn(kDb1), (QStringList{"Ant", "CAT", "cats", "dog"}));
    EXPECT_EQ(s.wordIndex(), 0);
    EXPECT_EQ(s.listFilled(), 0);
    EXPECT_EQ(list().count(), 0);
    EXPECT_TRUE(toolsShown());
    a.focus(kSpell, kList);
    a.run(0);
    EXPECT_EQ(items(), (QStringList{"Ant", "CAT", "cats", "dog"}));

    click(kSortByLength);
    // By length, the three-letter words keep the order they had and cats moves last.
    EXPECT_EQ(wordsIn(kDb1), (QStringList{"Ant", "CAT", "dog", "cats"}));
    EXPECT_EQ(list().count(), 0);

    key('+');  // the window has the keys again
    EXPECT_EQ(s.wordIndex(), 1);
    key('+');
    click(kChoose);
    a.focus(kSpell, kList);
    click(kMix);
    EXPECT_EQ(s.wordIndex(), 2);  // mixing keeps the current word
    // The order after mixing is not fixed, so the words are sorted again and compared as a set.
    QStringList mixed = wordsIn(kDb1);
    mixed.sort();
    EXPECT_EQ(mixed, (QStringList{"Ant", "CAT", "cats", "dog"}));
}

// ---- failures ---------------------------------------------------------------------------------

// A word file that cannot be written is reported, changes nothing and is not treated as done.
TEST_F(WordChooserTest, AFailedWriteIsToldAndChangesNothing) {
    writeDatabase(kDb1, {"ANT", "CAT", "DOG"});
    writeDatabase(kDb5, {"CLOWN", "CAT"});
    writeDatabase(wordfile::kTemplate, {"CLOWN"});
    a.writeFile("c:\\twdemo\\av\\CAT.jpg", "x");
    FrmSpell& s = open(1);
    a.run(1);
    key('+');
    a.run(1);
    // Snapshots taken on CAT; every failing tool below must leave them exactly as they are.
    const QByteArray db1 = a.readFile(kDb1), my = a.readFile(kDb5);
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(a.readFile(kDb1), db1) << what;
        EXPECT_EQ(a.readFile(kDb5), my) << what;
        EXPECT_TRUE(QFile::exists(a.host("c:\\twdemo\\av\\CAT.jpg"))) << what;
        EXPECT_EQ(a.shownScreens(), QStringList{kSpell}) << what;
    };

    // With wd.ddt failing, the delete is refused as a whole: both word files and the CAT picture
    // stay.
    failWriting("wd.ddt");
    size_t m = mark();
    key(']');
    click(kDeleteYes);
    a.run(1);
    unchanged("delete");
    EXPECT_EQ(s.currentWord().text, "CAT");
    EXPECT_FALSE(shown(kDeletePrompt));
    EXPECT_EQ(linesSince(m), QStringList{voice("twang6")});  // the prompt's; no next word
    // One message so far, and it names the file that failed.
    ASSERT_EQ(a.sim().messages.size(), 1);
    EXPECT_TRUE(a.sim().messages[0].contains("wd.ddt")) << a.sim().messages[0].toStdString();

    // With wd5.ddt failing, Add and Clear each change nothing and each add one message.
    failWriting("wd5.ddt");
    openAndFill();
    // Row 2 is DOG; the twang4 effect of a finished add must not play.
    list().setCurrentRow(2);
    m = mark();
    click(kAddToMy);
    a.run(1);
    unchanged("add");
    EXPECT_FALSE(linesSince(m).contains(voice("twang4")));
    EXPECT_EQ(a.sim().messages.size(), 2);

    click(kClearMy);
    click(kClearYes);
    a.run(0);
    unchanged("clear");
    EXPECT_EQ(a.sim().messages.size(), 3);

    // With wc.ddt failing, each of the three list tools is run after the chooser is opened again;
    // three more messages make six.
    failWriting("wc.ddt");
    for (const QString& tool : {kSortAlphabetically, kSortByLength, kMix}) {
        click(kChoose);
        click(tool);
        unchanged(tool.toUtf8().constData());
    }
    EXPECT_EQ(a.sim().messages.size(), 6);
    EXPECT_EQ(s.currentWord().text, "DOG");  // the highlighted word of the add; no sort reset it
}

// The word is out of its lists when one of its files cannot go: the game goes on and the
// user is told which file stayed.
TEST_F(WordChooserTest, AMediaFileThatStaysIsToldAfterTheDeletion) {
    writeDatabase(kDb2, {"CLOWN", "CAT", "DOG"});
    writeDatabase(kDb5, {"CLOWN"});
    a.writeFile("c:\\twdemo\\av\\CAT.avi", "x");
    FrmSpell& s = open(2);
    a.run(1);
    key('+');
    // Every media removal reports failure, yet the word still leaves Database 2 and the game moves
    // on to DOG.
    spell().listTools().removeFile = [](const QString&) { return false; };
    key(']');
    click(kDeleteYes);
    EXPECT_EQ(wordsIn(kDb2), (QStringList{"CLOWN", "DOG"}));
    EXPECT_EQ(s.currentWord().text, "DOG");
    ASSERT_EQ(a.sim().messages.size(), 1);
    EXPECT_TRUE(a.sim().messages[0].contains("CAT.avi")) << a.sim().messages[0].toStdString();
}

// ---- editions -----------------------------------------------------------------------------------

TEST(WordChooserEditions, TheChooserIsPlacedInEveryEdition) {
    // Expected place of the list in twips and the Mix label's colour as a VB colour value, one row
    // per edition.
    struct Row {
        Edition e;
        Twips list;
        quint32 mix;
    };
    for (const Row& r : {Row{Edition::E1280, {120, 3000, 18855, 10500}, 0x0000FF00},
                         Row{Edition::E1024, {120, 2160, 15015, 8760}, 0x0080C0FF},
                         Row{Edition::E800, {120, 1800, 11655, 6660}, 0x0000FF00}}) {
        // Each edition gets an app of its own; the main screen is hidden and the spelling screen
        // shown before '/' opens the chooser.
        SimApp a({.edition = r.e});
        a.start();
        Screen& s = a.screen(kSpell);
        a.screen("frmMain").hide();
        s.show();
        a.run(0);
        a.key(kSpell, '/');
        EXPECT_EQ(s.list(kList).geometry(), toPixels(r.list));
        EXPECT_EQ(s.list(kList).columns(), 5);
        EXPECT_EQ(s.label(kMix).backColor(), vbColor(r.mix));
        // The notices lie in front of the list they cover.
        const QObjectList stack = s.list(kList).parentWidget()->children();
        for (const QString& c : {kListFull, kMyFull, kClearPrompt, kNotDeletable})
            EXPECT_GT(stack.indexOf(&s.label(c)), stack.indexOf(&s.list(kList))) << c.toStdString();
        // The tools stand clear of each other and of the list (a pixel's touch aside).
        std::vector<QRect> used{s.list(kList).geometry().adjusted(0, 2, 0, 0)};
        for (const QString& c : {kMix, kSortAlphabetically, kSortByLength, kAddToMy, kClearMy}) {
            const QRect g = s.label(c).geometry();
            EXPECT_TRUE(s.shown(c));
            for (const QRect& u : used) EXPECT_FALSE(g.intersects(u)) << c.toStdString();
            used.push_back(g);
        }
    }
}

}  // namespace
}  // namespace bs::test
