// The create-words wizard driven as a user would: stages, file choosers, previews, the
// remembered folders, the word tests and the install, in virtual time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <optional>

#include "layouts/CreateDesign.h"
#include "support/Avi.h"
#include "support/SimApp.h"
#include "support/WordFiles.h"
#include "words/CreateWords.h"

namespace bs::test {
namespace {

using namespace createCtl;

// The wizard's screen name: every lookup, click, typing and key press in these tests goes through
// it.
const QString kScreen = QStringLiteral("frmnamespell");
// Prefix of the simulated settings keys; remember() and remembered() build "<kApp>/<section>/Path"
// from it, so both read and write the same entry.
const QString kApp = kCreateSettingsApp;

// The smallest GIF: one white pixel.
const QByteArray kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01"
    "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    43);

// Each test gets a fresh simulated program. The word files, templates and host pictures are all
// written before s.start(), so they are already there when the program starts.
class Wizard : public ::testing::Test {
  protected:
    // Database 1 holds CAT and HAT, database 2 holds CLOWN, SUN and MOON, and the template and
    // own-database files hold CLOWN. Tests rely on these words: SUN already exists in database 2,
    // and CLOWN appears in several files.
    explicit Wizard(Edition e = Edition::E1280) : s({.edition = e}) {
        s.writeFile(wordfile::kDatabase1, wordFile({"CAT", "HAT"}));
        s.writeFile(wordfile::kDatabase2, wordFile({"CLOWN", "SUN", "MOON"}));
        s.writeFile(wordfile::kTemplate, wordFile({"CLOWN"}));
        s.writeFile(wordfile::kMyDatabase, wordFile({"CLOWN"}));
        // Database 2 is the target unless a test calls select() again before open().
        select(2);
        // Each template is a short text file reading "template <name>", so a test can tell which
        // template an install copied (DOG.wav reading "template harp.wav", for example).
        for (const char* t :
             {"word.jpg", "name.jpg", "sample.jpg", "pop.wav", "harp.wav", "sample.wav",
              "WellDone.avi", "VeryGood.avi", "NoVideo.avi", "sample.avi"})
            s.writeFile(QString("c:\\twdemo\\wd\\") + t, QByteArray("template ") + t);
        // name.wav is a real half-second recording, unlike the other templates, and the tests look
        // for it in the sound log when a picture is picked or the create prompt is shown.
        s.writeWav("c:\\twdemo\\wd\\name.wav", 0.5);
        // The host pictures folder has a subfolder, a GIF with an upper-case extension, a real
        // JPEG and a text file. The file lists are expected to show the two pictures but never
        // notes.txt.
        QDir(pics.path()).mkpath("holiday");
        write(pics.filePath("dog.GIF"), kGif);
        writeJpeg(pics.filePath("cat.jpg"));
        write(pics.filePath("notes.txt"), "text");
        s.start();
    }
    // The selected-database file holds the target's number as the word of record 1.
    void select(int db) { s.writeFile(wordfile::kSelected, wordFile({QString::number(db)})); }
    // Writes straight to a host path, outside the simulated drive, for files the user brings from
    // elsewhere.
    static void write(const QString& host, const QByteArray& bytes) {
        QFile f(host);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // A real, decodable 32×24 JPEG, so previews and installs of it have a genuine picture to load.
    static void writeJpeg(const QString& host) {
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(host, "JPG");
    }
    // Stores a stage's folder as a previous visit would have left it; remembered() reads the same
    // key back after the wizard saves it.
    void remember(const char* section, const QString& folder) {
        s.sim().settings[kApp + '/' + section + "/Path"] = folder;
    }
    QString remembered(const char* section) {
        return s.sim().settings[kApp + '/' + section + "/Path"];
    }
    // The wizard opens as a child of the main menu; run(0) lets the events of opening be handled
    // before the test looks at any control.
    void open() {
        s.app().openChild(s.screen("frmMain"), kScreen);
        s.run(0);
    }
    Screen& w() { return s.screen(kScreen); }
    // The CreateWords object behind the screen, for state the controls do not show: choices,
    // choosers and the target database.
    CreateWords& wizard() { return *s.app().get<CreateWords>(kScreen); }
    bool shown(const QString& c) { return w().shown(c); }
    QStringList items(const QString& list) {
        QStringList out;
        ListBox& l = w().list(list);
        for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
        return out;
    }
    // The user picks the entry of a list that reads `text` (its blanks aside).
    void pick(const QString& list, const QString& text) {
        // Entries are compared trimmed because list items may carry padding blanks. Setting the
        // current row is how the user's selection reaches the wizard. FAIL() ends only this
        // helper, so the calling test goes on and reports its own failures too.
        ListBox& l = w().list(list);
        for (int i = 0; i < l.count(); ++i)
            if (l.item(i)->text().trimmed() == text) {
                l.setCurrentRow(i);
                s.run(0);
                return;
            }
        FAIL() << "no " << text.toStdString() << " in " << list.toStdString();
    }
    // A folder opens on a double click of its picked entry, as in a real folder list.
    void openFolder(const QString& list, const QString& text) {
        pick(list, text);
        s.doubleClick(kScreen, list);
    }
    // After each click, five units of virtual time pass, so sounds and timers the click starts can
    // run before the next check.
    void click(const QString& c) {
        s.click(kScreen, c);
        s.run(5);
    }
    // Hidden files are listed too, so a leftover ".create-" copy would show up. QDir's default
    // name sort gives the order the tests expect, DOG.avi before DOG.jpg.
    QStringList media() {
        return QDir(s.host("c:\\twdemo\\av")).entryList(QDir::Files | QDir::Hidden);
    }
    // Through the three file stages with a template in each, then the word.
    void templatesThenWord(const QString& word) {
        // SampleWordPic installs word.jpg, and templatesThenWord leaves the picture choice at 0
        // and the sound choice at 2, values later tests check after a refusal.
        click("SampleWordPic");
        click("Continue");
        click("SampleNameSound");
        click("Continue2");
        click("SampleNoVideo");
        click("Continue3");
        s.typeInto(kScreen, kWordBox, word);
        click(kCreate);
    }

    // pics is a host folder that QTemporaryDir removes along with the fixture.
    SimApp s;
    QTemporaryDir pics;
};

// Every row loads the wizard again and leaves it with Exit, checking that only the main menu stays
// shown.
TEST_F(Wizard, LoadShowsTheTargetAndTheFreeSpace) {
    struct Row {
        int target;
        int words;
        const char* status;
    };
    const Row rows[] = {
        {2, 3, " DATABASE 2  has 3 words.  Can add 995 more."},
        {1, 997, " DATABASE 1  has 997 words.  Can add 1 more."},
        {1, 998, " DATABASE 1  has 998 words and is FULL."},
        {2, 999, " DATABASE 2  has 999 words and is FULL."},
    };
    // More than a 32-bit count of 512-byte sectors: 3 TiB.
    s.sim().freeSpace = qint64(3) << 40;
    // The status rows show that a database takes 998 words: 3 words leave 995 more, 997 leave 1,
    // and 998 is FULL.
    for (const Row& r : rows) {
        s.writeFile(r.target == 1 ? wordfile::kDatabase1 : wordfile::kDatabase2,
                    wordFile(numberedWords(r.words)));
        select(r.target);
        open();
        EXPECT_EQ(w().caption(kStatus), r.status);
        EXPECT_EQ(wizard().targetDatabase(), r.target);
        // 3 TiB is 3·2^40 bytes, and dividing by 2^20 gives 3145728 MB, so the caption shows the
        // whole count with nothing cut at 32 bits.
        EXPECT_EQ(w().caption(kFreeSpace), " 3145728mb free space for words");
        // Before any choice, only the picture stage's chooser and template are shown. Continue and
        // every later stage stay hidden.
        for (const char* c : {"stagepicture", "searchjpg", "Drive1", "Dir1", "File1", "Label2",
                              "samplepicture", "textjpg", "Image1"})
            EXPECT_TRUE(shown(c)) << c;
        for (const char* c : {"Continue", "closeagain", "stagesound", "Drive2", "MediaPlayer1",
                              "Text1", "Command1", "Wordel"})
            EXPECT_FALSE(shown(c)) << c;
        click(kExit);
        EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
    }
}

TEST_F(Wizard, InstallsACreatedWordWithAUserPictureAndTemplates) {
    // With five words already there, the installed word is expected at record 1 and W1…W5 one
    // record further down, at 2…6.
    s.writeFile(wordfile::kDatabase2, wordFile(numberedWords(5)));
    remember("Startup", pics.path());
    open();
    // The remembered folder, whose file list shows JPEG files only until it changes.
    EXPECT_EQ(wizard().chooser(0).folder(), QDir::cleanPath(pics.path()));
    // Only the two pictures are listed; notes.txt is not.
    EXPECT_EQ(items("File1"), (QStringList{"cat.jpg", "dog.GIF"}));
    EXPECT_EQ(s.sim().currentFolder, QDir::cleanPath(pics.path()));

    // The sound mark limits the check to what plays after it: picking a picture is expected to
    // play name.wav.
    const size_t mark = s.soundMark();
    pick("File1", "dog.GIF");
    EXPECT_TRUE(shown("Continue"));
    EXPECT_TRUE(shown(kCancel));
    EXPECT_FALSE(shown("textjpg"));
    EXPECT_FALSE(w().picture(kImage).isEmpty());
    EXPECT_TRUE(s.soundLinesSince(mark).join('\n').contains("name.wav"));

    click("Continue");
    // Continue saves the chooser's folder under "Startup", the picture stage's setting.
    EXPECT_EQ(remembered("Startup"), QDir::cleanPath(pics.path()));
    for (const char* c : {"stagesound", "searchwav", "textwav", "samplesound", "Drive2"})
        EXPECT_TRUE(shown(c)) << c;
    for (const char* c : {"stagepicture", "SampleWordPic", "Continue", "Drive1"})
        EXPECT_FALSE(shown(c)) << c;
    click("SampleNameSound");
    click("Continue2");
    // Once the video stage is reached, its player controls replace the picture preview.
    EXPECT_TRUE(shown(kHidePlayer));
    EXPECT_TRUE(shown(kPlayer));
    EXPECT_FALSE(shown(kImage));
    click("SampleVeryGoodVideo");
    EXPECT_TRUE(s.sim().mediaLog.join('\n').contains("VeryGood.avi"));
    for (const char* c : {"Continue3", "imagetest", "soundtest", "videotest", "videostop"})
        EXPECT_TRUE(shown(c)) << c;
    click("Continue3");
    for (const char* c : {"stagespell", "entername", "Text1", "Command1", "Reset"})
        EXPECT_TRUE(shown(c)) << c;
    for (const char* c : {"Drive3", "Dir3", "File3", "searchavi", "Label2", "Label3", "imagetest"})
        EXPECT_FALSE(shown(c)) << c;

    s.typeInto(kScreen, kWordBox, "dog");
    click(kCreate);
    EXPECT_TRUE(shown(kPrompt));
    EXPECT_TRUE(shown("stagecreate"));
    click(kYes);

    // After Yes, DOG sits in record 1 of database 2, and the three media files are named after the
    // upper-cased word.
    const QByteArray db = s.readFile(wordfile::kDatabase2);
    EXPECT_EQ(wordOf(db, 1).trimmed(), "DOG");
    EXPECT_EQ(wordOf(db, 2).trimmed(), "W1");
    EXPECT_EQ(wordOf(db, 6).trimmed(), "W5");
    EXPECT_EQ(wordOf(db, 7).trimmed(), "1");
    // The picture is copied byte for byte, so the GIF's bytes end up under the name DOG.jpg.
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.jpg"), kGif);
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.wav"), QByteArray("template harp.wav"));
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\DOG.avi"), QByteArray("template VeryGood.avi"));
    EXPECT_EQ(media(), (QStringList{"DOG.avi", "DOG.jpg", "DOG.wav"}));
    const auto& c = wizard().choices();
    EXPECT_EQ(c.picture.choice + c.sound.choice + c.video.choice, 0);
    EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
}

// Each row says what Create and then Yes should lead to. A "bad" result shows kBadName and plays
// Ono.wav; a prompt plays name.wav.
TEST_F(Wizard, TheWordBoxTakesLettersOnlyAndTheWordIsTestedTwice) {
    enum How { Typed, Pasted, Put };  // Put: reaches the box past its filter
    struct Row {
        const char* text;
        How how;
        const char* atCreate;  // "prompt" or "bad"
        const char* atYes;     // "bad", "installed" or "" (not reached)
    };
    const Row rows[] = {
        {"a", Typed, "bad", ""},
        {"abcdefghijklm", Typed, "bad", ""},
        {"PISS", Typed, "bad", ""},
        {"bastardly", Typed, "bad", ""},
        {"Piss", Typed, "prompt", "installed"},
        {"d1o g!\b", Typed, "prompt", "installed"},  // the filter leaves "dog"
        {"..\\X", Pasted, "bad", ""},                // the filter leaves "X"
        {"..\\X", Put, "prompt", "bad"},
        {"ab cd", Put, "prompt", "bad"},
    };
    for (const Row& r : rows) {
        open();
        click("samplepicture");
        click("Continue");
        // Before a sound is chosen, Continue2 is hidden, so this click must leave the wizard on
        // the sound stage.
        click("Continue2");  // not shown: no choice was made
        EXPECT_TRUE(shown("stagesound")) << r.text;
        click("samplesound");
        click("Continue2");
        click("samplevideo");
        click("Continue3");
        if (r.how == Typed) s.typeInto(kScreen, kWordBox, r.text);
        if (r.how == Pasted) s.pasteInto(kScreen, kWordBox, r.text);
        // setText puts the text in past the typing filter, so only the second test at Yes can
        // refuse it. The refusal must leave database 2 and the media folder exactly as they were.
        if (r.how == Put) w().textBox(kWordBox).setText(r.text);
        const size_t mark = s.soundMark();
        click(kCreate);
        const bool bad = QString(r.atCreate) == "bad";
        EXPECT_EQ(shown(kBadName), bad) << r.text;
        EXPECT_EQ(shown(kPrompt), !bad) << r.text;
        EXPECT_TRUE(s.soundLinesSince(mark).join('\n').contains(bad ? "Ono.wav" : "name.wav"))
            << r.text;
        if (QString(r.atYes) == "bad") {
            const QByteArray db2 = s.readFile(wordfile::kDatabase2);
            const QStringList before = media();
            click(kYes);
            EXPECT_TRUE(shown(kBadName)) << r.text;
            EXPECT_FALSE(shown(kPrompt)) << r.text;
            EXPECT_EQ(s.readFile(wordfile::kDatabase2), db2);
            EXPECT_EQ(media(), before);
        } else if (QString(r.atYes) == "installed") {
            click(kYes);
            EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
            continue;
        }
        // Back to typing: an empty box with the focus.
        click(kBadName);
        // Dismissing the bad-name notice must give an empty word box that has the focus.
        EXPECT_TRUE(shown(kWordBox));
        EXPECT_EQ(w().textBox(kWordBox).text(), "");
        EXPECT_EQ(w().focusedControl(), kWordBox);
        click(kExit);
    }
    // "Piss" is installed before "dog" in row order, and each new word goes to record 1, so DOG
    // ends up first and PISS second.
    const QByteArray db2 = s.readFile(wordfile::kDatabase2);
    EXPECT_EQ(wordOf(db2, 1).trimmed(), "DOG");
    EXPECT_EQ(wordOf(db2, 2).trimmed(), "PISS");
    EXPECT_EQ(media(),
              (QStringList{"DOG.avi", "DOG.jpg", "DOG.wav", "PISS.avi", "PISS.jpg", "PISS.wav"}));
}

// The target is database 1, but SUN already exists in database 2. Replacing it must leave both
// word files unchanged and swap only the media; the old "sun.JPG" must not remain next to SUN.jpg.
TEST_F(Wizard, AnExistingWordIsReplacedOrRefused) {
    s.writeFile("c:\\twdemo\\av\\sun.JPG", "old");
    const QByteArray db1 = s.readFile(wordfile::kDatabase1);
    const QByteArray db2 = s.readFile(wordfile::kDatabase2);
    select(1);
    open();
    templatesThenWord("sun");
    click(kYes);
    EXPECT_EQ(w().caption(kExists), " Word already exists in database 2");
    for (const char* c : {"wordexists", "wordexit", "wordinstall", "Wordretype", "Wordel"})
        EXPECT_TRUE(shown(c)) << c;
    click(kReplace);
    EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);
    EXPECT_EQ(s.readFile(wordfile::kDatabase2), db2);
    EXPECT_EQ(media(), (QStringList{"SUN.avi", "SUN.jpg", "SUN.wav"}));
    EXPECT_EQ(s.readFile("c:\\twdemo\\av\\SUN.jpg"), QByteArray("template word.jpg"));
    EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});

    // CLOWN, typed small, can only be left.
    open();
    // A second round with CLOWN: only the exit is offered, and database 2 is left untouched.
    templatesThenWord("clown");
    click(kYes);
    EXPECT_EQ(w().caption(kExists), "Sorry! This word cannot be changed");
    EXPECT_TRUE(shown(kExistsExit));
    EXPECT_FALSE(shown(kReplace));
    EXPECT_FALSE(shown(kExistsRetype));
    click(kExistsExit);
    EXPECT_EQ(s.readFile(wordfile::kDatabase2), db2);
    // The exit keeps the choices.
    EXPECT_EQ(wizard().choices().picture.choice, 1);
}

// There are four rounds; in each, one database holds 998 words (full) and the other holds one
// word.
TEST_F(Wizard, FullDatabasesTakeNoWord) {
    for (int target : {1, 2}) {
        for (int full : {1, 2}) {
            s.writeFile(wordfile::kDatabase1,
                        wordFile(full == 1 ? numberedWords(998) : QStringList{"CAT"}));
            s.writeFile(wordfile::kDatabase2,
                        wordFile(full == 2 ? numberedWords(998) : QStringList{"SUN"}));
            const QByteArray db1 = s.readFile(wordfile::kDatabase1);
            const QByteArray db2 = s.readFile(wordfile::kDatabase2);
            select(target);
            open();
            templatesThenWord("dog");
            click(kYes);
            // Database 2 full refuses every word; a full target refuses its own.
            const bool refused = full == 2 || full == target;
            // Worked through: target 1 is refused with either database full; target 2 is refused
            // only when database 2 is full. An accepted word unloads the wizard, hence the
            // isLoaded() check.
            EXPECT_EQ(w().isLoaded() && shown(kNoRoom), refused) << target << full;
            if (refused) click(kNoRoom);
            EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
            if (refused) {
                EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);
                EXPECT_EQ(s.readFile(wordfile::kDatabase2), db2);
                EXPECT_TRUE(media().isEmpty());
                EXPECT_EQ(wizard().choices().picture.choice, 0);
                EXPECT_EQ(wizard().choices().sound.choice, 2);
            }
            // The media folder is emptied and made again, so every round starts with no media.
            QDir(s.host("c:\\twdemo\\av")).removeRecursively();
            QDir().mkpath(s.host("c:\\twdemo") + "/av");
        }
    }
}

// Two failures are tried: in the first round the chosen picture is deleted before Yes, in the
// second every write fails with ENOSPC.
TEST_F(Wizard, AFailedInstallChangesNothingAndSaysWhat) {
    remember("Startup", pics.path());
    const QByteArray db1 = s.readFile(wordfile::kDatabase1);
    const QByteArray db2 = s.readFile(wordfile::kDatabase2);
    for (const bool diskFull : {false, true}) {
        open();
        pick("File1", "cat.jpg");
        click("Continue");
        click("samplesound");
        click("Continue2");
        click("SampleNoVideo");
        click("Continue3");
        s.typeInto(kScreen, kWordBox, "dog");
        click(kCreate);
        // The fault injector is made only in the disk-full round, and it is destroyed when that
        // round ends.
        std::optional<InjectWriteFault> full;
        if (diskFull)
            full.emplace([](WriteStep step, const QString&, qint64 written) {
                return step == WriteStep::Write && written > 0 ? ENOSPC : 0;
            });
        else
            QFile::remove(pics.filePath("cat.jpg"));
        // The sample recording is made 200000 bytes before Yes, so the install has that much sound
        // to copy.
        write(s.host("c:\\twdemo\\wd") + "/sample.wav", QByteArray(200000, 's'));
        const int before = s.sim().messages.size();
        click(kYes);
        // Each failure must give exactly one message to the user.
        ASSERT_EQ(s.sim().messages.size(), before + 1);
        if (diskFull)
            EXPECT_EQ(s.sim().messages.back(),
                      "Your C:\\ HARD DISK IS FULL!!\nPlease DELETE some WORDS");
        else
            EXPECT_TRUE(s.sim().messages.back().contains("cat.jpg"));
        EXPECT_EQ(s.readFile(wordfile::kDatabase1), db1);
        EXPECT_EQ(s.readFile(wordfile::kDatabase2), db2);
        EXPECT_TRUE(media().isEmpty());
        EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
        // The choices stay for another try.
        EXPECT_EQ(wizard().choices().sound.choice, create::kSample);
        // The picture is put back, so the next round starts from the same files.
        writeJpeg(pics.filePath("cat.jpg"));
    }
}

TEST_F(Wizard, OpeningRemovesTheCopiesThatAnInstallCutShortLeft) {
    // A hidden ".create-" file stands for a copy left by an install that stopped partway. Opening
    // must delete it and keep real media such as CAT.jpg.
    s.writeFile("c:\\twdemo\\av\\.create-AbC123", QByteArray(1000, 'x'));
    s.writeFile("c:\\twdemo\\av\\CAT.jpg", "picture");
    open();
    EXPECT_EQ(QDir(s.host("c:\\twdemo\\av")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"CAT.jpg"});
}

TEST_F(Wizard, FoldersAreRememberedPerStage) {
    const QString sounds = pics.filePath("holiday");
    // The sounds folder holds an upper-case .WAV, an MP3 and a named pipe called pipe.wav. Only
    // bark.WAV is expected in the sound list.
    write(sounds + "/bark.WAV", "RIFF");
    write(sounds + "/song.mp3", "ID3");
    ::mkfifo(QFile::encodeName(sounds + "/pipe.wav").constData(), 0600);
    s.writeFile("c:\\top.jpg", "jpeg");
    s.writeFile("c:\\top.gif", "gif");
    // A first visit: no entries; every list opens at the current folder, the Image stage's
    // with JPEG files only until its folder changes.
    open();
    const QString start = wizard().chooser(0).folder();
    // With no remembered folders, the picture chooser starts at the host folder of c:\, where only
    // top.jpg shows at first.
    EXPECT_EQ(start, QDir::cleanPath(s.host("c:\\")));
    EXPECT_EQ(items("File1"), QStringList{"top.jpg"});
    openFolder("Dir1", "twdemo");
    // The parent's entry is named by the folder's last path part. Going up and back changes the
    // folder, and after that the GIF is listed too.
    openFolder("Dir1", QDir(s.host("c:\\")).dirName());
    EXPECT_EQ(items("File1"), (QStringList{"top.gif", "top.jpg"}));
    openFolder("Dir1", "twdemo");
    // Opening a folder in the list also moves the program's current folder.
    EXPECT_EQ(s.sim().currentFolder, QDir::cleanPath(s.host("c:\\twdemo")));
    EXPECT_TRUE(shown("Dir1"));
    click("SampleNamePic");
    click("Continue");
    EXPECT_EQ(remembered("Startup"), QDir::cleanPath(s.host("c:\\twdemo")));
    // The sound stage's setting stays empty until that stage is continued.
    EXPECT_TRUE(remembered("dir2").isEmpty());
    // The Sound stage's folder list started where the program's current folder was.
    EXPECT_EQ(wizard().chooser(1).folder(), start);
    // Moving up the way and down again.
    openFolder("Dir2", "/");
    EXPECT_EQ(wizard().chooser(1).folder(), "/");
    s.sim().messages.clear();
    ASSERT_TRUE(wizard().chooser(1).drive() == "/");
    // Straight to the sounds folder, as a user would by opening folder after folder.
    for (const QString& part : QDir::cleanPath(sounds).split('/', Qt::SkipEmptyParts))
        openFolder("Dir2", part);
    // Only real files with a WAV extension, in any case, are listed.
    EXPECT_EQ(items("File2"), QStringList{"bark.WAV"});
    const size_t mark = s.soundMark();
    s.testRecording(sounds + "/bark.WAV");
    pick("File2", "bark.WAV");
    // The user's own recording, played from its folder.
    EXPECT_TRUE(s.soundLinesSince(mark).join('\n').contains(sounds + "/bark.WAV"));
    click("Continue2");
    EXPECT_EQ(remembered("dir2"), QDir::cleanPath(sounds));
    click("SampleNoVideo");
    click("Continue3");
    // The Video stage's list was never moved: it stayed where the program's current folder
    // was when the wizard was opened.
    EXPECT_EQ(remembered("dir3"), start);
    click(kExit);

    // The next visit opens each stage at its folder; a folder that is gone is ignored.
    remember("dir3", pics.filePath("gone"));
    // The video stage's remembered folder does not exist. It is ignored, and the chooser opens at
    // the sounds folder, where no video files are listed.
    open();
    EXPECT_EQ(wizard().chooser(0).folder(), QDir::cleanPath(s.host("c:\\twdemo")));
    click("samplepicture");
    click("Continue");
    EXPECT_EQ(wizard().chooser(1).folder(), QDir::cleanPath(sounds));
    click("samplesound");
    click("Continue2");
    EXPECT_EQ(wizard().chooser(2).folder(), QDir::cleanPath(sounds));
    EXPECT_TRUE(items("File3").isEmpty());
}

TEST_F(Wizard, TypingAFoldersFirstLettersFindsItInTheFolderList) {
    // The folder list shows each folder under the one it lies in, and as a list box does,
    // a letter typed moves to the next entry that starts with it; Enter opens it.
    QDir(pics.path()).mkpath("holiday/beach");
    QDir(pics.path()).mkpath("holiday/hills");
    remember("Startup", pics.filePath("holiday"));
    open();
    const QString up = QDir(pics.path()).dirName();
    EXPECT_EQ(items("Dir1").mid(items("Dir1").size() - 4),
              (QStringList{up, "holiday", "beach", "hills"}));
    // With holiday current, 'h' moves to the next entry starting with h, which is hills; 13 is
    // Enter.
    s.controlKey(kScreen, "Dir1", 'h');
    s.run(0);
    EXPECT_EQ(w().list("Dir1").currentItem()->text(), "hills");
    s.controlKey(kScreen, "Dir1", 13);
    s.run(0);
    EXPECT_EQ(wizard().chooser(0).folder(), QDir::cleanPath(pics.filePath("holiday/hills")));
}

TEST_F(Wizard, AGoneDriveHidesTheChooserAndSaysSo) {
    QTemporaryDir stick;
    s.sim().mountedVolumes = {"/", stick.path(), "/proc", "/media/gone"};
    open();
    const QString stickName = QDir(stick.path()).dirName();
    // /proc is left out; the other volumes are named by their last path part.
    EXPECT_EQ(items("Drive1"), (QStringList{"/", "gone", stickName}));
    pick("Drive1", "gone");
    // The gone drive gives exactly one message and hides the folder and file lists and the stage's
    // buttons.
    ASSERT_EQ(s.sim().messages.size(), 1);
    EXPECT_EQ(s.sim().messages[0],
              "Device /media/gone unavailable!\nPlease check is there disk in this drive?");
    for (const char* c : {"Dir1", "File1", "Continue", "closeagain"}) EXPECT_FALSE(shown(c)) << c;
    // The templates still work, and another drive brings the chooser back.
    click("SampleWordPic");
    EXPECT_TRUE(shown("Continue"));
    pick("Drive1", stickName);
    EXPECT_TRUE(shown("Dir1"));
    EXPECT_EQ(wizard().chooser(0).folder(), QDir::cleanPath(stick.path()));
    // A drive change shows Continue before any file is chosen. The wizard opens again on
    // the stick, the program's current folder now.
    click(kExit);
    open();
    // The next visit starts on the stick, with Continue hidden until the drive is changed again.
    EXPECT_EQ(wizard().chooser(0).drive(), QDir::cleanPath(stick.path()));
    EXPECT_FALSE(shown("Continue"));
    pick("Drive1", "/");
    EXPECT_TRUE(shown("Continue"));
    EXPECT_TRUE(shown(kCancel));
    // A stick taken out while its entry is still listed.
    s.sim().mountedVolumes = {"/"};
    // The stick has left the mounted volumes, but its entry is still listed, so picking it must
    // give the unavailable message.
    s.sim().messages.clear();
    pick("Drive1", stickName);
    EXPECT_EQ(s.sim().messages.value(0),
              "Device " + QDir::cleanPath(stick.path()) +
                  " unavailable!\nPlease check is there disk in this drive?");
    EXPECT_FALSE(shown("Dir1"));
}

TEST_F(Wizard, ARememberedImageFolderOnAnotherDriveOpensAtThatDrivesRoot) {
    QTemporaryDir stick;
    QDir(stick.path()).mkpath("photos");
    s.sim().mountedVolumes = {"/", stick.path()};
    remember("Startup", stick.filePath("photos"));
    remember("dir2", stick.filePath("photos"));
    open();
    // A remembered picture folder on another drive opens at that drive's root, not at the photos
    // subfolder.
    EXPECT_EQ(wizard().chooser(0).drive(), QDir::cleanPath(stick.path()));
    EXPECT_EQ(wizard().chooser(0).folder(), QDir::cleanPath(stick.path()));
    // That was a drive change: the stage may be continued at once.
    EXPECT_TRUE(shown("Continue"));
    // The drive change offers Continue at once, and continuing saves the root, not photos.
    EXPECT_TRUE(shown(kCancel));
    click("Continue");
    EXPECT_EQ(wizard().choices().picture.choice, 0);
    EXPECT_EQ(remembered("Startup"), QDir::cleanPath(stick.path()));
    // The Sound stage keeps its folder on any drive.
    EXPECT_EQ(wizard().chooser(1).folder(), QDir::cleanPath(stick.filePath("photos")));
}

TEST_F(Wizard, PreviewsOfTheVideoStage) {
    // WellDone.avi is replaced by a real MJPEG video, so playing it has actual frames.
    s.writeFile("c:\\twdemo\\wd\\WellDone.avi", mjpegAvi(10, 100000));
    {
        // The template name.jpg becomes a real 40×30 picture, so the preview's size proves it is
        // the picture shown.
        QImage name(40, 30, QImage::Format_RGB32);
        name.fill(Qt::green);
        name.save(s.host("c:\\twdemo\\wd\\name.jpg"), "JPG");
    }
    open();
    click("SampleNamePic");
    click("Continue");
    click("SampleWordSound");
    click("Continue2");
    click("SampleWellDoneVideo");
    size_t mark = s.soundMark();
    click(kPlaySound);
    EXPECT_TRUE(s.soundLinesSince(mark).join('\n').contains("pop.wav"));
    click(kViewPicture);
    // The picture of the Image stage, the template "name.jpg".
    EXPECT_TRUE(shown(kImage));
    EXPECT_EQ(w().picture(kImage).pictureSize(), QSize(40, 30));
    EXPECT_FALSE(shown(kPlayer));
    // Showing the picture closes the video player, and the media log records the close.
    EXPECT_TRUE(s.sim().mediaLog.join('\n').contains("close"));
    s.sim().mediaLog.clear();
    click(kPlayVideo);
    EXPECT_TRUE(s.sim().mediaLog.join('\n').contains("WellDone.avi"));
}

TEST_F(Wizard, HelpMinimisesTheHelpScreenAndOpensTheDocument) {
    open();
    click(kHelp);
    EXPECT_TRUE(s.screen("frmHelp").isLoaded());
    // Help must minimise exactly one window and open a document whose name ends in create.txt.
    EXPECT_EQ(s.sim().minimised.size(), 1);
    ASSERT_FALSE(s.sim().opened.isEmpty());
    EXPECT_TRUE(s.sim().opened.back().endsWith("create.txt", Qt::CaseInsensitive));
    // The help screen stays loaded, minimised as the real platform leaves it; the main
    // menu's Help brings it back.
    s.screen("frmHelp").window()->showMinimized();
    click(kExit);
    s.key("frmMain", 'H');
    s.run(1);
    EXPECT_TRUE(s.screen("frmHelp").isShown());
    EXPECT_FALSE(s.screen("frmHelp").window()->isMinimized());
}

TEST_F(Wizard, AfterHelpTheWizardKeepsTheKeyboard) {
    open();
    click(kHelp);
    EXPECT_FALSE(s.screen("frmHelp").isShown());
    // The next key is the wizard's: Esc leaves it for the main menu, the help screen stays
    // loaded out of the way.
    s.key(kScreen, 27);
    // Esc is handled by the wizard and not by the help screen: the wizard unloads and the help
    // screen stays loaded.
    s.run(1);
    EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
    EXPECT_FALSE(s.screen(kScreen).isLoaded());
    EXPECT_TRUE(s.screen("frmHelp").isLoaded());
}

TEST_F(Wizard, EscAndCancelLeaveForTheMainMenu) {
    open();
    click("SampleWordPic");
    s.key(kScreen, 27);
    s.run(1);
    EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
    // Leaving with Esc keeps the choice made, picture 0; Cancel also returns to the main menu.
    EXPECT_EQ(wizard().choices().picture.choice, 0);
    open();
    click("SampleWordPic");
    click(kCancel);
    EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
}

class WizardEditions : public ::testing::TestWithParam<Edition> {};

// Each edition opens the wizard with two mounted volumes, so the drive list has two entries to lay
// out.
TEST_P(WizardEditions, EveryEditionBuildsItsWindow) {
    SimApp s({.edition = GetParam()});
    s.sim().mountedVolumes = {"/", "/media/stick"};
    s.start();
    s.app().openChild(s.screen("frmMain"), kScreen);
    s.run(0);
    Screen& w = s.screen(kScreen);
    ASSERT_TRUE(w.isShown());
    EXPECT_EQ(w.window()->size(), windowPixels(GetParam()));
    // Every control lies inside the window.
    const QRect inside(QPoint(0, 0), w.window()->size());
    for (QWidget* c : w.window()->contents().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(inside.contains(c->geometry())) << c->objectName().toStdString();
    // The one-line drive list shows its drives side by side from its left edge.
    ListBox& drives = w.list("Drive1");
    // The layout is forced so that item rectangles are valid before any painting. Both items on
    // row 0 means the drives sit side by side.
    drives.doItemsLayout();
    EXPECT_EQ(drives.visualItemRect(drives.item(0)).topLeft(), QPoint(0, 0));
    EXPECT_EQ(drives.visualItemRect(drives.item(1)).top(), 0);
}

// Each test is named by the edition's numeric value.
INSTANTIATE_TEST_SUITE_P(, WizardEditions,
                         ::testing::Values(Edition::E1280, Edition::E1024, Edition::E800),
                         [](const auto& info) { return std::to_string(int(info.param)); });

}  // namespace
}  // namespace bs::test
