/*
 * A three-stage wizard screen (Image, Sound, Video) in which each stage takes either a file of the
 * user's through its own FileChooser or a numbered template, followed by a Spell stage where a
 * typed word is checked and installed. onClick sends a stage's controls, found by findStage, to
 * the stage handlers. Every other control is tested in turn. choices_ gathers the picture, sound
 * and video choices that WordInstaller uses in yes() or replace(), while viewPath_, soundPath_ and
 * videoPath_ keep what the preview buttons replay. A stage moves on only through continueFrom,
 * which swaps the visible controls, saves the stage's folder and opens the next stage's remembered
 * one. Every way out goes through switchScreen to frmMain.
 */
#include "words/CreateWords.h"

#include <QFileInfo>

#include "layouts/CreateDesign.h"
#include "shell/App.h"
#include "shell/StartUp.h"
#include "shell/WebLink.h"
#include "words/WordLists.h"

namespace bs {

namespace {

using namespace createCtl;

// Played when a picture or the word is accepted, through playWhenFree so it does not cut into a
// sound already playing.
const QString kConfirm = QStringLiteral("c:\\twdemo\\wd\\name.wav");
const QString kOno = QStringLiteral("c:\\twdemo\\wv\\Ono.wav");
const QString kTemplates = QStringLiteral("c:\\twdemo\\wd\\");
const QString kHelpDocument = QStringLiteral("c:/twdemo/wd/create.txt");
// Resolved on the first load to the host folder that all three choosers start in.
const QString kDriveC = QStringLiteral("c:\\");
const QString kDiskFull = QStringLiteral("Your C:\\ HARD DISK IS FULL!!\nPlease DELETE some WORDS");
// The first stage's file list shows JPEG files alone until its folder first changes.
const QString kFirstPattern = QStringLiteral("*.jpg");
// Byte counts are divided by this, rounding down, so 5,368,709,120 free bytes show as 5120 mb.
constexpr qint64 kMegabyte = 1024 * 1024;

// Callers pass only 0, 1 or 2: findStage's loop, a stage number from the chooser array, or stage +
// 1 when stage is below 2.
const CreateStage& stageAt(int i) {
    return createStages()[size_t(i)];
}

// The stage whose control (list, template, Continue) has this name, and which of its
// templates it is; -1 when none.
struct Found {
    // -1 until a control matches; tpl stays null for a stage's drive, folder, file list and
    // Continue controls.
    int stage = -1;
    const CreateTemplate* tpl = nullptr;
};
// Stages are searched 0 to 2, and each stage's chooser and Continue names come before its
// templates, so the first match wins if names repeat.
Found findStage(const QString& control) {
    for (int i = 0; i < 3; ++i) {
        const CreateStage& s = stageAt(i);
        if (control == s.drive || control == s.folder || control == s.files || control == s.next)
            return {i, nullptr};
        for (const CreateTemplate& t : s.templates)
            if (control == t.button) return {i, &t};
    }
    return {};
}

// The status of the target database: its words and its room.
QString statusCaption(int target, int count) {
    // For target 1 and count 990, this gives " DATABASE 1  has 990 words.  Can add 8 more."
    const QString db = QStringLiteral(" DATABASE %1 ").arg(target);
    // 998 words or more count as full, so the room left is never shown below 1.
    if (count > 997) return db + " has " + QString::number(count) + " words and is FULL.";
    return db + " has " + QString::number(count) + " words. " + " Can add " +
           QString::number(998 - count) + " more.";
}

}  // namespace

// The chooser order matches the stage numbers: Drive1/Dir1/File1 is Image, the second set is
// Sound, the third is Video.
CreateWords::CreateWords(App& app)
    : Screen(app, createDesign()),
      choosers_{FileChooser("Drive1", "Dir1", "File1"), FileChooser("Drive2", "Dir2", "File2"),
                FileChooser("Drive3", "Dir3", "File3")} {}

// Each step below is independent: a failed read leaves its caption or field as it was, and loading
// goes on.
void CreateWords::onLoad() {
    Platform& p = app_.platform();
    // The copies that an install cut short left in the media folder.
    removeWriteLeftovers(app_);
    // Set only on the first load, so a reload keeps the folder last browsed; "/" is used when
    // drive C cannot be resolved.
    if (currentFolder_.isEmpty()) currentFolder_ = p.drive().resolve(kDriveC).value_or("/");
    const QStringList drives = FileChooser::drives(p);
    // Only the Image chooser starts with the JPEG-only pattern; the other stages use their own
    // patterns from the start.
    for (int i = 0; i < 3; ++i)
        choosers_[size_t(i)].attach(*this, p, currentFolder_,
                                    i == 0 ? kFirstPattern : QString(stageAt(i).patterns), drives);
    // Every step goes on whatever the one before it came to.
    try {
        // Record 1 of the selection file holds the database the Create picker wrote; any value
        // other than "1" or "2" leaves targetDatabase_ as it was (0 when it was never set).
        const QString selected = app_.words().read(wordfile::kSelected, 1).word();
        // Compared with the padded 12-character field, because word() returns the field with its
        // trailing blanks.
        if (selected == fixedWord("1")) targetDatabase_ = 1;
        if (selected == fixedWord("2")) targetDatabase_ = 2;
    } catch (const RunTimeError&) {
    }
    try {
        // Both databases are counted, so if either read throws, the status caption is skipped even
        // when only the other one is the target.
        const int k = countWords(app_.words(), wordfile::kDatabase1);
        const int m = countWords(app_.words(), wordfile::kDatabase2);
        // With no target read, no status is shown at all.
        if (targetDatabase_ == 1 || targetDatabase_ == 2)
            setCaption(kStatus, statusCaption(targetDatabase_, targetDatabase_ == 1 ? k : m));
    } catch (const RunTimeError&) {
    }
    // Called after the choosers are attached, because folderChange and driveChange act on them.
    openRemembered(0);
    // The free space of drive C, in whole megabytes (64 bits: today's disks hold more than
    // a 32-bit count of sectors).
    const qint64 free = p.freeBytes(p.drive().root());
    // A negative result means the free space is unknown, and the caption then keeps its design
    // text.
    if (free >= 0)
        setCaption(kFreeSpace, " " + QString::number(free / kMegabyte) + "mb free space for words");
}

// The remembered folder is stored per stage under the stage's own setting name.
void CreateWords::openRemembered(int stage) {
    const QString folder =
        app_.platform().setting(kCreateSettingsApp, stageAt(stage).setting, kCreateSettingsKey);
    // A folder that is gone is forgotten; the list stays where it is.
    if (folder.isEmpty() || !isFolder(folder)) return;
    // A folder that cannot be set leaves the chooser as it was (folderChange returns early).
    FileChooser& c = choosers_[size_t(stage)];
    // Read before folderChange, so the drive shown before the jump can be compared with the drive
    // of the new folder.
    const QString before = c.drive();
    folderChange(stage, folder);
    // The Image stage then shows that folder's drive, which may be a drive change.
    if (stage == 0) {
        const QString drive = c.driveOf(QFileInfo(folder).absoluteFilePath());
        // For example, a folder remembered on D: while the list shows C: leads to a drive change
        // to D:.
        if (drive != before) driveChange(stage, drive);
    }
}

// Saves the folder the chooser is showing now, whether or not a file was taken from it.
void CreateWords::remember(int stage) {
    app_.platform().saveSetting(kCreateSettingsApp, stageAt(stage).setting, kCreateSettingsKey,
                                choosers_[size_t(stage)].folder());
}

void CreateWords::showChooser(int stage, bool on) {
    const CreateStage& s = stageAt(stage);
    for (const char* name : {s.drive, s.folder, s.files}) setShown(name, on);
}

// The stage's folder list, file list, Cancel and Continue are shown first, then hidden again if
// the drive could not be entered.
void CreateWords::driveChange(int stage, const QString& root) {
    const CreateStage& s = stageAt(stage);
    FileChooser& c = choosers_[size_t(stage)];
    for (const QString& name : {QString(s.folder), QString(s.files), kCancel, QString(s.next)})
        setShown(name, true);
    // Only a successful change moves the program's current folder and resets the file patterns;
    // JPEG-only for stage 0 ends here.
    const FileChooser::DriveResult r = c.goToDrive(root);
    if (r == FileChooser::DriveResult::Changed) {
        currentFolder_ = c.folder();
        c.setPatterns(s.patterns);
        return;
    }
    // Any other result hides the controls; only Unavailable also tells the user, so the remaining
    // case hides them silently.
    for (const QString& name : {QString(s.folder), QString(s.files), kCancel, QString(s.next)})
        setShown(name, false);
    // c.drive() is read after the failed attempt, so the message names whatever drive the chooser
    // reports by then.
    if (r == FileChooser::DriveResult::Unavailable)
        app_.message("Device " + c.drive() + " unavailable!\n" +
                     "Please check is there disk in this drive?");
}

void CreateWords::folderChange(int stage, const QString& folder) {
    FileChooser& c = choosers_[size_t(stage)];
    // A folder the chooser refuses changes nothing, neither the current folder nor the patterns.
    if (!c.setFolder(folder)) return;
    currentFolder_ = c.folder();
    c.setPatterns(stageAt(stage).patterns);
    if (stage == 0) setShown(c.folderList(), true);
}

// regularFileSize gives no value for anything that is not a readable regular file; the size is
// then checked against the stage's limit, and Image, Sound and Video each have their own limit.
bool CreateWords::usable(int stage, const QString& hostPath) {
    const QString name = QFileInfo(hostPath).fileName();
    const auto size = regularFileSize(hostPath);
    // Folders, pipes, devices and unreadable files all end here with the same message.
    if (!size) {
        app_.message(name + " cannot be used: it is not a file that can be read.");
        return false;
    }
    // As large as the screens will later read: a picture or a recording is read whole.
    const qint64 limit = stage == 0   ? kMaxPictureBytes
                         : stage == 1 ? kMaxRecordingBytes
                                      : kMaxUserFileBytes;
    // The message rounds the limit down to whole megabytes.
    if (*size > limit) {
        app_.message(QStringLiteral("%1 is larger than %2 MB and cannot be used.")
                         .arg(name)
                         .arg(limit / kMegabyte));
        return false;
    }
    return true;
}

void CreateWords::showPicture(const QString& hostPath) {
    setShown(kImage, true);
    // A picture that fails to load clears the box, so an earlier picture is not left on show.
    if (!picture(kImage).load(hostPath)) picture(kImage).clear();
}

// Nothing happens when no file is selected or the file is unusable. Each stage stores {kUserFile,
// host path} as its choice and keeps the path for its preview button.
void CreateWords::fileClick(int stage) {
    const CreateStage& s = stageAt(stage);
    const auto path = choosers_[size_t(stage)].fileChosen();
    if (!path || !usable(stage, *path)) return;
    // The picture is loaded before it is accepted, so a file that fails keeps the earlier choice.
    if (stage == 0) {
        // Only a picture that can be shown is taken: anything else would be installed as
        // a picture no screen could show.
        if (!picture(kImage).load(*path)) {
            picture(kImage).clear();
            app_.message(QFileInfo(*path).fileName() +
                         " is not a picture that can be shown. Please choose another one.");
            return;
        }
        app_.sound().playWhenFree(kConfirm);
        // A file of the user's is stored by its host path; a template is stored by its choice
        // number alone.
        choices_.picture = {create::kUserFile, *path};
        viewPath_ = *path;
        setShown(kCancel, true);
        setShown(s.next, true);
        setShown(s.hint, false);
    } else if (stage == 1) {
        // The recording is played at once as its own preview.
        app_.sound().playWhenFree(*path);
        choices_.sound = {create::kUserFile, *path};
        // A host path, which Play Sound tells apart from a template's drive path by its leading
        // '/'.
        soundPath_ = *path;
        setShown(s.next, true);
        setShown(s.hint, false);
    } else {
        // The picture box and the cover over the player are hidden so the video preview can be
        // seen.
        setShown(kImage, false);
        setShown(kHidePlayer, false);
        previewVideo(*path);
        choices_.video = {create::kUserFile, *path};
        videoPath_ = *path;
        for (const QString& name :
             {QString(s.next), kPlaySound, kViewPicture, kStopPlay, kPlayVideo})
            setShown(name, true);
        setShown(s.hint, false);
    }
}

void CreateWords::templateClick(int stage, int choice, const QString& file) {
    const CreateStage& s = stageAt(stage);
    // Templates live in the wd folder under the file name given by the template button.
    const QString drivePath = kTemplates + file;
    // Empty when the drive path cannot be resolved; showPicture and previewVideo then fail and
    // clear or leave the box.
    const QString host = app_.platform().drive().resolve(drivePath).value_or(QString());
    if (stage == 0) {
        showPicture(host);
        app_.sound().playWhenFree(kConfirm);
        // The path is left empty, so the installer knows the template only by its choice number.
        choices_.picture = {choice, {}};
        viewPath_ = host;
        setShown(kCancel, true);
        setShown(s.next, true);
        setShown(s.hint, false);
    } else if (stage == 1) {
        app_.sound().playWhenFree(drivePath);
        setShown(s.next, true);
        setShown(s.hint, false);
        // Unlike a user file, this keeps the drive path (no leading '/'), which Play Sound plays
        // without a file check.
        soundPath_ = drivePath;
        choices_.sound = {choice, {}};
    } else {
        // Everything is hidden before the preview and the buttons are shown again after it; the
        // hint and the player cover stay hidden.
        for (const QString& name : {kHidePlayer, QString(s.hint), QString(s.next), kPlaySound,
                                    kViewPicture, kStopPlay, kPlayVideo})
            setShown(name, false);
        previewVideo(host);
        videoPath_ = host;
        choices_.video = {choice, {}};
        for (const QString& name :
             {QString(s.next), kPlaySound, kViewPicture, kStopPlay, kPlayVideo})
            setShown(name, true);
    }
}

void CreateWords::previewVideo(const QString& hostPath) {
    MediaPlayer& p = player(kPlayer);
    setShown(kPlayer, true);
    // The player is shown even when the clip fails to open; it is then simply not played.
    if (p.open(hostPath)) p.play();
}

void CreateWords::viewPicture() {
    // Both the sound and the video are stopped and the player is closed before the picture takes
    // its place.
    app_.sound().cutSound();
    MediaPlayer& p = player(kPlayer);
    p.stop();
    p.close();
    setShown(kPlayer, false);
    showPicture(viewPath_);
}

// Hides this stage's label, template buttons and Continue. It then either brings in the next file
// stage or, after Video, the Spell stage.
void CreateWords::continueFrom(int stage) {
    const CreateStage& s = stageAt(stage);
    setShown(s.stageLabel, false);
    for (const CreateTemplate& t : s.templates) setShown(t.button, false);
    setShown(s.next, false);
    // Stages 0 and 1 go on to the next file stage.
    if (stage < 2) {
        const CreateStage& n = stageAt(stage + 1);
        // The next stage's controls take the places of this one's.
        for (const char* name : {s.search, s.hint}) setShown(name, false);
        showChooser(stage, false);
        for (const char* name : {n.stageLabel, n.search, n.hint}) setShown(name, true);
        for (const CreateTemplate& t : n.templates) setShown(t.button, true);
        // Leaving Sound for Video puts the player cover up and takes the picture away.
        if (stage == 1) {
            setShown(kHidePlayer, true);
            setShown(kImage, false);
        }
        choosers_[size_t(stage + 1)].setPatterns(n.patterns);
        showChooser(stage + 1, true);
        if (stage == 1) setShown(kPlayer, true);
        // The folder is saved before the next stage opens its own, so each stage remembers only
        // its own folder.
        remember(stage);
        openRemembered(stage + 1);
        return;
    }
    // On to the Spell stage.
    setShown(kStageSpell, true);
    // All three choosers and search boxes are hidden, whichever of them is still showing.
    for (int i = 0; i < 3; ++i) {
        showChooser(i, false);
        setShown(stageAt(i).search, false);
    }
    for (const QString& name :
         {kPlaySound, kViewPicture, kStopPlay, kPlayVideo, kTemplateHead, kFreeSpace})
        setShown(name, false);
    // Any preview still running is stopped, so it does not play over the typing stage.
    player(kPlayer).stop();
    app_.sound().cutSound();
    // Only letters reach the word box; onControlKey filters the keys.
    for (const QString& name : {kEnterName, kWordBox, kCreate, kRetype}) setShown(name, true);
    focus(kWordBox);
    // Saves the Video stage's folder, as the other stages save theirs on leaving.
    remember(stage);
}

// A stage control is dispatched and returns at once. Other controls are each tested by a separate
// if, so one click runs only the branch whose name it equals.
void CreateWords::onClick(const QString& control) {
    const Found f = findStage(control);
    if (f.stage >= 0) {
        const CreateStage& s = stageAt(f.stage);
        FileChooser& c = choosers_[size_t(f.stage)];
        if (f.tpl) {
            templateClick(f.stage, f.tpl->choice, QLatin1String(f.tpl->file));
        } else if (control == s.drive) {
            const auto root = c.driveChosen();
            // Choosing the drive already shown does nothing.
            if (root && *root != c.drive()) driveChange(f.stage, *root);
        } else if (control == s.files) {
            fileClick(f.stage);
        } else if (control == s.next) {
            continueFrom(f.stage);
        }
        return;
    }
    if (control == kExit || control == kCancel) leave();
    if (control == kHelp) help();
    if (control == kPlayVideo) {
        setShown(kStopPlay, true);
        previewVideo(videoPath_);
    }
    if (control == kStopPlay) {
        player(kPlayer).stop();
        app_.sound().cutSound();
    }
    if (control == kPlaySound) {
        setShown(kStopPlay, true);
        // A template by its drive path; a file of the user's by its own path, read only
        // while it is still a regular file.
        const bool userFile = soundPath_.startsWith('/');
        // A template is played by its drive path; a file of the user's is checked again, because
        // it may have been removed or replaced by a folder since it was chosen.
        if (!soundPath_.isEmpty() && (!userFile || isRegularFile(soundPath_)))
            app_.sound().playWhenFree(soundPath_);
    }
    if (control == kViewPicture) viewPicture();
    // Retype empties the box, the only way to correct a word, since onControlKey drops Backspace.
    if (control == kRetype) {
        textBox(kWordBox).clear();
        focus(kWordBox);
    }
    if (control == kCreate) createClicked();
    if (control == kBadName) backToTyping({kBadName});
    if (control == kNo) backToTyping({kPrompt, kYes, kNo});
    if (control == kExistsRetype)
        backToTyping({kExists, kExistsExit, kReplace, kExistsRetype, kPrompt, kYes, kNo});
    if (control == kYes) yes();
    if (control == kReplace) replace();
    if (control == kExistsExit) app_.switchScreen(*this, "frmMain");
    if (control == kNoRoom) {
        // With no room, the picture choice is dropped before returning to the main menu, as Escape
        // and leave do.
        choices_.picture.choice = create::kNothing;
        app_.switchScreen(*this, "frmMain");
    }
}

void CreateWords::onDoubleClick(const QString& control) {
    const Found f = findStage(control);
    // Only a stage's folder list opens a folder on a double click.
    if (f.stage < 0 || control != stageAt(f.stage).folder) return;
    // Nothing happens when no folder entry is selected.
    if (const auto folder = choosers_[size_t(f.stage)].folderChosen())
        folderChange(f.stage, *folder);
}

int CreateWords::onControlKey(const QString& control, int ch) {
    if (control == kWordBox) {
        // The returned value is the key passed to the control, and 0 drops it. Escape in the word
        // box leaves to the main menu directly, without leave's stopping of the player and the
        // sound.
        if (ch == 27) {
            choices_.picture.choice = create::kNothing;
            app_.switchScreen(*this, "frmMain");
            return 0;
        }
        // Letters only; a typing error is put right with Retype.
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        // Only ASCII letters are passed: 'k' passes, while '5', a blank, Backspace and 'é' are
        // dropped.
        return letter ? ch : 0;
    }
    const Found f = findStage(control);
    // Enter opens the folder of the folder list's entry, as a double click does.
    if (f.stage >= 0 && control == stageAt(f.stage).folder && ch == 13) {
        // Enter (13) on a folder list acts as a double click; every other key passes through
        // unchanged.
        onDoubleClick(control);
        return 0;
    }
    return ch;
}

// Escape anywhere but the word box leaves through leave, which stops the preview first.
void CreateWords::onKey(int ch) {
    if (ch == 27) leave();
}

void CreateWords::createClicked() {
    setShown(kStageSpell, false);
    setShown(kStageCreate, true);
    typedWord_ = textBox(kWordBox).text();
    // The word is stored before it is checked, so yes() works on what the box held when Create was
    // pressed.
    if (create::wordPasses(typedWord_)) {
        setShown(kCreate, false);
        setShown(kRetype, false);
        for (const QString& name : {kPrompt, kYes, kNo}) setShown(name, true);
        app_.sound().playWhenFree(kConfirm);
    } else {
        refuseWord();
    }
}

// The word box is hidden as well, so the only way on is the BadName button, which goes back to
// typing.
void CreateWords::refuseWord() {
    for (const QString& name : {kCreate, kRetype, kWordBox, kPrompt, kYes, kNo})
        setShown(name, false);
    setShown(kBadName, true);
    app_.sound().playWhenFree(kOno);
}

// Each caller passes the controls it shows, so one routine closes the bad-name, prompt and
// already-exists states.
void CreateWords::backToTyping(std::initializer_list<QString> hide) {
    for (const QString& name : hide) setShown(name, false);
    for (const QString& name : {kCreate, kRetype, kWordBox}) setShown(name, true);
    textBox(kWordBox).clear();
    focus(kWordBox);
}

void CreateWords::yes() {
    // Whatever reached the box is checked again before it names a file or a record.
    const auto word = create::wordToInstall(typedWord_);
    if (!word) {
        refuseWord();
        return;
    }
    // The checked word replaces the typed one, so replace() works on the same word later.
    typedWord_ = *word;
    const QString padded = fixedWord(*word);
    const WordFiles& files = app_.words();
    // findWord gives the number of the database that holds the padded word, or 0 when none does.
    existsIn_ = std::int16_t(create::findWord(files, padded));
    if (existsIn_ != 0) {
        setCaption(kExists, " Word already exists in database " + QString::number(existsIn_));
        setShown(kExists, true);
        // CLOWN is offered only Exit, never Replace or Retype.
        if (padded == fixedWord("CLOWN")) {
            setCaption(kExists, "Sorry! This word cannot be changed");
            setShown(kExistsExit, true);
        } else {
            for (const QString& name : {kExistsExit, kReplace, kExistsRetype}) setShown(name, true);
        }
        return;
    }
    // A target of 0 (no selection read) installs into database 1.
    const int target = targetDatabase_ == 2 ? 2 : 1;
    // Database 2 is always checked as well as the target, so with target 1, a full database 2
    // stops the install even when database 1 has room.
    if (create::databaseFull(files, wordfile::kDatabase2) ||
        create::databaseFull(files, create::databaseFile(target))) {
        setShown(kNoRoom, true);
        return;
    }
    // The installer is built for this install only, with the drive and the word files of the app.
    create::WordInstaller installer(app_.platform().drive(), files);
    finish(installer.install(*word, target, choices_), "The word was not installed.");
}

// Reached only through the Replace button, which yes() shows when the word already exists;
// typedWord_ then holds the checked word.
void CreateWords::replace() {
    create::WordInstaller installer(app_.platform().drive(), app_.words());
    finish(installer.replaceMedia(typedWord_, choices_), "The word's files were not replaced.");
}

void CreateWords::finish(const create::Outcome& out, const QString& notDone) {
    if (out.ok) {
        // Only success resets all three choices; a failure keeps them.
        choices_.picture.choice = choices_.sound.choice = choices_.video.choice = create::kNothing;
    } else if (out.diskFull) {
        app_.message(kDiskFull);
    } else {
        app_.message(out.message + "\n" + notDone);
    }
    // The user returns to the main menu whatever the outcome.
    app_.switchScreen(*this, "frmMain");
}

void CreateWords::leave() {
    player(kPlayer).stop();
    app_.sound().cutSound();
    // Only the picture choice is cleared here; the sound and video choices are kept.
    choices_.picture.choice = create::kNothing;
    app_.switchScreen(*this, "frmMain");
}

void CreateWords::help() {
    // The help screen is loaded but kept out of the way (the wizard stays in front, with
    // the keyboard), and the wizard's own document is opened for reading beside it.
    if (Screen* h = app_.find("frmHelp")) h->showMinimised();
    // The wizard's help document opens beside the minimised help screen.
    openDocument(app_, kHelpDocument);
}

void CreateWords::onUnload() {
    // The player is stopped only when the design has one.
    if (has(kPlayer)) player(kPlayer).stop();
    app_.sound().cutSound();
    Screen::onUnload();
}

}  // namespace bs
