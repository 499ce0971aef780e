#include "words/Spell.h"

#include <cmath>
#include <map>
#include <optional>

#include "layouts/ChooserDesign.h"
#include "layouts/SpellDesign.h"
#include "shell/App.h"
#include "shell/Conventions.h"

namespace bs {

using namespace spellCtl;
using spell::ScanFrom;
using spell::ScanResult;

namespace {

const QString kDownloadScreen = QStringLiteral("frmspellEn");
const QString kMainMenu = QStringLiteral("frmMain");

const QString kTwangLow = QStringLiteral("c:\\twdemo\\wv\\twang2.wav");
const QString kTwangHigh = QStringLiteral("c:\\twdemo\\wv\\twang4.wav");
const QString kTwangDouble = QStringLiteral("c:\\twdemo\\wv\\twang6.wav");

// The hot areas that the praise sequence and the automatic spelling take away.
const std::array<const QString*, 5> kBlockedButtons{&kDelete, &kNext, &kPrevious, &kSayAgain,
                                                    &kShowWord};
// The overlays of the automatic spelling, over those buttons.
const std::array<const QString*, 5> kAutoOverlays{&kHideChoose, &kHideDelete, &kHideLast,
                                                  &kHideHelp, &kHideAgain};
const std::array<const QString*, 6> kAllOverlays{&kHideQuit, &kHideAgain,  &kHideHelp,
                                                 &kHideLast, &kHideDelete, &kHideChoose};

// The setting buttons, both states of each, and their inactive copies.
const std::array<const QString*, 6> kSettingButtons{&kUpper,    &kLower,     &kVideoOn,
                                                    &kVideoOff, &kFriendsOn, &kFriendsOff};
const std::array<const QString*, 6> kSettingCopies{
    &kUpperCopy, &kLowerCopy, &kVideoOnCopy, &kVideoOffCopy, &kFriendsOnCopy, &kFriendsOffCopy};

// The keys that never count as a wrong key.
bool neverWrong(int ch) {
    return ch == 13 || ch == 27 ||
           (ch > 0 && ch < 128 && QByteArray("-:!\"}{^+()#$*,/]").contains(char(ch)));
}

// The screen's own controls with its word chooser's in front of them.
ScreenDesign designWithChooser() {
    ScreenDesign d = spellDesign();
    addChooserDesign(d);
    return d;
}

}  // namespace

FrmSpell::FrmSpell(App& app) : Screen(app, designWithChooser()), chooser_(*this, app, *this) {}

// ---- load, leave, unload -------------------------------------------------------------

void FrmSpell::onLoad() {
    chooser_.load();
    // A visit starts with no word finished and no hint pending, whatever the last visit
    // was doing when it ended: a word left finished would silence every right key.
    wordDone_ = 0;
    hintStep_ = 0;
    scanFromStart_ = false;
    clipPlaying_ = false;
    loadStep();
}

void FrmSpell::loadStep() {
    const WordFiles& files = app_.words();
    recordBuffer_ = files.read(wordfile::kSelected, 1);
    const QString chosen = recordBuffer_.word();
    if (chosen == fixedWord("1")) {
        databaseNumber_ = 1;
        title_ = QStringLiteral("   SPELLING - Database 1");
    } else if (chosen == fixedWord("2")) {
        databaseNumber_ = 2;
        title_ = QStringLiteral("   SPELLING - Database 2");
    } else if (chosen == fixedWord("5")) {
        databaseNumber_ = 5;
        title_ = QStringLiteral("  SPELLING - MY Database");
    } else if (databaseNumber_ == 0) {
        // Nothing chosen yet in this run: the first database.
        databaseNumber_ = 1;
        title_ = QStringLiteral("   SPELLING - Database 1");
    }
    setCaption(kTitle, title_);
    textBox(kNoword).setText(nowordText(app_.edition()));
    for (const QString& name : untippedControls(app_.edition())) label(name).setToolTip(QString());

    levelFilter_ = 0;
    typedPrefix_ = QStringLiteral("   ");
    sayTick_ = 0;
    wordIndex_ = 0;
    letterPos_ = 1;
    wrongKeyCount_ = 1;
    praiseTick_ = 0;

    const QString database = spell::databaseFile(databaseNumber_);
    // Added to what earlier visits left (see smallDatabase()).
    smallDbCounter_ += spell::countWords(files, database, recordBuffer_);
    if (smallDbCounter_ < 21) smallDbCounter_ = 1;

    for (const QString* copy : {&kVideoOnCopy, &kVideoOffCopy, &kFriendsOffCopy})
        setShown(*copy, false);
    setShown(videoMode_ == 0 ? kVideoOn : kVideoOff, true);
    setShown(friendsOff_ == 0 ? kFriendsOn : kFriendsOff, true);

    table_.load(files, database, recordBuffer_);
    const int first = table_.firstWord();
    emptyList_ = first == 0;
    if (!emptyList_) wordIndex_ = first;
    levelSeen_ = 1;
    if (!emptyList_) showWord(false);
}

void FrmSpell::leave() {
    chooser_.forget();
    videoMode_ = 0;
    letterCase_ = 0;
    app_.sound().cutSound();
    switchTo(smallDatabase() ? kDownloadScreen : kMainMenu);
}

void FrmSpell::leaveAtEndOfList(bool toDownload) {
    smallDbCounter_ = 0;
    chooser_.forget();
    videoMode_ = 0;
    letterCase_ = 0;
    switchTo(toDownload ? kDownloadScreen : kMainMenu);
}

void FrmSpell::switchTo(const QString& screen) {
    // The download screen may be left out of a build: the main menu stands in for it.
    app_.switchScreen(*this, app_.find(screen) ? screen : kMainMenu);
}

void FrmSpell::onUnload() {
    closePlayer();
    app_.sound().cutSound();
    Screen::onUnload();
}

// ---- presenting words ----------------------------------------------------------------

void FrmSpell::showWord(bool say) {
    const spell::WordEntry& e = currentWord();
    typedPrefix_ = QStringLiteral("   ");
    letterPos_ = 1;
    setCaption(kLine, spell::starMask(e.length) + QStringLiteral("  "));
    loadPicture();
    ++smallDbCounter_;
    chooser_.hide();
    setShown(kHelp, false);
    hideDeletePrompt();
    if (say) sayWord(false);
}

void FrmSpell::sayWord(bool now) {
    if (!currentWord().isWord()) return;
    const QString path = wordRecording(currentWord().text);
    if (now)
        app_.sound().playNow(path);
    else
        app_.sound().playWhenFree(path);
}

void FrmSpell::present(const ScanResult& r, bool say) {
    if (r.notice) setShown(kNoword, true);
    levelFilter_ = r.levelFilter;
    if (r.end != ScanResult::End::Found) {
        leaveAtEndOfList(r.end == ScanResult::End::ToDownload);
        return;
    }
    wordIndex_ = r.index;
    showWord(say);
}

void FrmSpell::step(bool back) {
    const ScanResult r = spell::scan(table_, wordIndex_, levelFilter_, back, ScanFrom::Step,
                                     {smallDatabase(), levelSeen_, friendsOff_ != 0});
    if (back && r.end == ScanResult::End::Found) levelSeen_ = 1;
    present(r, true);
}

void FrmSpell::showLevelRow(int level) {
    for (int l : kLevels) {
        setShown(levelButton(l), l != 0 || level != 0);
        setShown(levelIndicator(l), l == level);
    }
}

void FrmSpell::chooseLevel(int level) {
    levelSeen_ = 0;
    levelFilter_ = level;
    showLevelRow(level);
    scanFromStart_ = true;
    timer(kNextTimer).setEnabled(true);
}

void FrmSpell::notice() {
    SoundChannel& sound = app_.sound();
    sound.cutSound();
    sound.playNow(kTwangLow);
    app_.busyWait(3);
    levelSeen_ = 1;
    levelFilter_ = 0;
    wordIndex_ = 1;
    showLevelRow(0);
    setShown(kNoword, false);
    sayWord(true);
    loadStep();
}

void FrmSpell::hideDeletePrompt() {
    for (const QString* c : {&kDeletePrompt, &kDeleteYes, &kDeleteNo, &kNotDeletable})
        setShown(*c, false);
}

void FrmSpell::openDeletePrompt(int blanks) {
    if (currentWord().text != QStringLiteral("CLOWN")) {
        chooser_.hide();
        setShown(kHelp, false);
        setShown(kNotDeletable, false);
        setShown(kDeleteYes, true);
        setShown(kDeleteNo, true);
        setShown(kDeletePrompt, true);
        setCaption(kDeletePrompt, QString(blanks, ' ') + QStringLiteral("DELETE THIS WORD?"));
    } else {
        setShown(kNotDeletable, true);
    }
    app_.sound().playWhenFree(kTwangDouble);
}

void FrmSpell::showWholeWord() {
    hideDeletePrompt();
    chooser_.hide();
    setCaption(kHelp, QStringLiteral("   ") + currentWord().text + QStringLiteral("   "));
    setShown(kHelp, true);
    app_.sound().playWhenFree(kTwangHigh);
}

// ---- the word chooser's part of the game --------------------------------------------

const spell::WordTable& FrmSpell::reloadWords() {
    table_.load(app_.words(), spell::databaseFile(databaseNumber_), recordBuffer_);
    return table_;
}

void FrmSpell::pickWord(int record) {
    // An empty list has nothing to pick.
    if (!table_.at(record).isWord()) return;
    wordIndex_ = record;
    recordBuffer_ = app_.words().read(spell::databaseFile(databaseNumber_), wordIndex_);
    showWord(true);
}

void FrmSpell::restartLine(int record, int length, bool readRecord) {
    wordIndex_ = record;
    if (readRecord)
        recordBuffer_ = app_.words().read(spell::databaseFile(databaseNumber_), wordIndex_);
    typedPrefix_ = QStringLiteral("   ");
    letterPos_ = 1;
    setCaption(kLine, spell::starMask(length) + QStringLiteral("  "));
    chooser_.hide();
    setShown(kHelp, false);
    hideDeletePrompt();
}

void FrmSpell::allLevels() {
    levelFilter_ = 0;
    showLevelRow(0);
}

void FrmSpell::startOver() {
    typedPrefix_ = QStringLiteral("   ");
    sayTick_ = 0;
    wordIndex_ = 0;
    wordDone_ = 0;
    letterPos_ = 1;
}

void FrmSpell::toMainMenu(bool reset) {
    if (reset) {
        videoMode_ = 0;
        letterCase_ = 0;
        app_.sound().cutSound();
    }
    chooser_.forget();
    switchTo(kMainMenu);
}

void FrmSpell::deleteCurrentWord() {
    const DeleteResult r = chooser_.listTools().deleteWord(databaseNumber_, currentWord().text);
    if (r.outcome == DeleteOutcome::Failed) {
        hideDeletePrompt();
        return chooser_.tell(QStringLiteral("The word was not deleted."), r.failure);
    }
    if (!r.failure.isEmpty())
        chooser_.tell(
            QStringLiteral("The word's picture, recording or video could not be deleted."),
            r.failure);
    // A word of MY Database, or one gone from the file already: back to the main menu.
    if (r.outcome == DeleteOutcome::FromMyDatabase || r.outcome == DeleteOutcome::NotInDatabase)
        return toMainMenu(false);
    nextAfterDelete();
}

void FrmSpell::nextAfterDelete() {
    chooser_.forget();
    chooser_.hide();
    setShown(kHelp, false);
    hideDeletePrompt();
    // The table still holds the deleted word: the entry after it is the word that followed.
    if (databaseNumber_ == kMyDatabaseNumber) wordIndex_ = 0;
    for (int tries = 0; tries < spell::kRecords; ++tries) {
        wordIndex_ = wordIndex_ >= spell::kRecords ? 1 : wordIndex_ + 1;
        if (table_.at(wordIndex_).isWord()) break;
    }
    const int counter = smallDbCounter_;
    showWord(true);
    smallDbCounter_ = counter;
}

// ---- keys ----------------------------------------------------------------------------

void FrmSpell::onKey(int ch) {
    key(ch);
}

void FrmSpell::key(int ch) {
    if (ch == 27) return leave();
    if (setting(ch)) return;
    lowerCaseLetter();
    if (letterTest(ch) == Letter::Cut) return;
    wrongKeyTest(ch);
    if (!isLoaded()) return;
    if (ch == ']') openDeletePrompt(8);
    if (ch == '+') step(false);
    if (ch == '-') step(true);
    if (!isLoaded()) return;
    if (ch == 13) {
        chooser_.hide();
        sayWord(false);
    }
    if (ch == '*' && !shown(kHelp)) showWholeWord();
    if (ch == ',') hint();
    if (ch == '/') chooser_.open(wordIndex_, false);
}

void FrmSpell::lowerCaseLetter() {
    if (letterCase_ != 1) return;
    QString& letter = table_.at(wordIndex_).letters[size_t(std::clamp(letterPos_, 1, 12))];
    // Z keeps its capital, so its recording still follows the US/UK setting.
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Y') letter = letter.toLower();
}

FrmSpell::Letter FrmSpell::letterTest(int ch) {
    const spell::WordEntry& e = currentWord();
    const int p = std::clamp(letterPos_, 1, spell::kMaxLetters);
    const int code = e.codes[size_t(p)];
    if (!e.isWord() || (ch != code && ch != code + 32)) return Letter::NotRight;
    const spell::TypedLine t = spell::typeLetter(typedPrefix_, e.letters[size_t(p)], p, e.length);
    setCaption(kLine, t.line);
    typedPrefix_ = t.prefix;
    if (wordDone_ == 1) {
        // The word is complete and its praise runs: the key only silences it.
        app_.sound().cutSound();
        return Letter::Cut;
    }
    sayLetter(p);
    if (p < e.length) ++letterPos_;
    return Letter::Said;
}

void FrmSpell::sayLetter(int p) {
    const spell::WordEntry& e = currentWord();
    const QString letter = e.letters[size_t(p)];
    const bool last = p == e.length;
    const bool uk = recordBuffer_.accentLetter() == 'E';
    std::optional<QString> path;
    if (letter == QStringLiteral("Z") && uk)
        path =
            last ? QStringLiteral("c:/twdemo/wv/fZe.wav") : QStringLiteral("c:/twdemo/wv/Ze.wav");
    else if (letter.size() == 1 && letter[0].unicode() < 128 && letter[0].isLetter())
        path = QStringLiteral("c:/twdemo/wv/") + letter + QStringLiteral(".wav");
    // Every try at the last letter's voice counts as the word's end: the praise that
    // follows depends on how long the voice had to wait.
    std::function<void()> eachTry;
    if (last)
        eachTry = [this] {
            wordDone_ = 1;
            praiseIndex_ = nextPraiseIndex(praiseIndex_);
            timer(kPraiseTimer).setEnabled(true);
        };
    // Only the letters A to Z have voices; another character of a word (a digit, a
    // hyphen, a blank) is typed silently and never becomes part of a path.
    if (path)
        app_.sound().playWhenFree(*path, eachTry);
    else if (eachTry)
        eachTry();
    letterPlayed_ = 1;
}

void FrmSpell::wrongKeyTest(int ch) {
    if (letterPlayed_ == 1) {
        letterPlayed_ = 0;
        return;
    }
    const int code = currentWord().codes[size_t(std::clamp(letterPos_, 1, spell::kMaxLetters))];
    if (neverWrong(ch) || ch == code || ch == code + 32) return;
    app_.sound().playBlockingIfFree(wrongKeySound(wrongKeyCount_));
    wrongKeyCount_ = wrongKeyCount_ >= kWrongKeySoundCount ? 1 : wrongKeyCount_ + 1;
}

// ---- settings, automatic spelling, hint, overlays --------------------------------------

bool FrmSpell::setting(int ch) {
    struct Switch {
        int key;
        const QString& button;
        const QString& other;
        int FrmSpell::*var;
        int value;
        const char* sound;
    };
    static const std::array<Switch, 6> kSwitches{{
        {'{', kVideoOn, kVideoOff, &FrmSpell::videoMode_, 1, "c:\\twdemo\\wv\\videoff.wav"},
        {'}', kVideoOff, kVideoOn, &FrmSpell::videoMode_, 0, "c:\\twdemo\\wv\\videon.wav"},
        {'#', kUpper, kLower, &FrmSpell::letterCase_, 1, "c:\\twdemo\\wv\\loweron.wav"},
        {'$', kLower, kUpper, &FrmSpell::letterCase_, 0, "c:\\twdemo\\wv\\upperon.wav"},
        {'^', kFriendsOn, kFriendsOff, &FrmSpell::friendsOff_, 1, "c:\\twdemo\\wv\\friendsoff.wav"},
        {'!', kFriendsOff, kFriendsOn, &FrmSpell::friendsOff_, 0, "c:\\twdemo\\wv\\friendson.wav"},
    }};
    for (const Switch& s : kSwitches) {
        if (ch != s.key) continue;
        this->*s.var = s.value;
        setShown(s.button, false);
        setShown(s.other, true);
        app_.sound().playWhenFree(QString::fromLatin1(s.sound));
        return true;
    }
    if (ch == '(')
        autoSpellOn(true);
    else if (ch == ':')
        autoSpellOn(false);
    else if (ch == '"')
        autoSpellOff();
    else
        return false;
    return true;
}

void FrmSpell::autoSpellOn(bool oneWord) {
    friendsOff_ = 1;
    overlayState_ = 4;
    if (oneWord) autoOneWord_ = 1;
    setShown(kFriendsOn, false);
    setShown(kFriendsOff, true);
    setShown(kAutoOff, true);
    setShown(kAutoAll, false);
    setShown(kAutoOne, false);
    setShown(kVideoAuto, false);
    timer(kAutoTimer).setEnabled(true);
}

void FrmSpell::showButtons(bool on) {
    for (const QString* b : kBlockedButtons) setShown(*b, on);
    setShown(kLeave, on);
    setShown(kHideQuit, !on);
}

void FrmSpell::autoSpellOff() {
    friendsOff_ = 0;
    overlayState_ = 0;
    autoOneWord_ = 0;
    setShown(kVideoAuto, false);
    for (const QString* o : kAutoOverlays) setShown(*o, false);
    for (const QString* b : kBlockedButtons) setShown(*b, true);
    for (int l : kLevels) setShown(levelGreyCopy(l), false);
    // Stands in front of the current level until the next video ends.
    setShown(levelGreenCopy(levelFilter_), true);
    setShown(kAutoOne, true);
    setShown(kAutoAll, true);
    setShown(kAutoOff, false);
    timer(kAutoTimer).setEnabled(false);
}

void FrmSpell::hint() {
    overlayState_ = 0;
    setShown(kVideoAuto, false);
    for (const QString* o : kAutoOverlays) setShown(*o, false);
    for (const QString* b : kBlockedButtons) setShown(*b, true);
    setShown(kAutoOff, false);
    setShown(kAutoAll, true);  // the one-word button stays away
    hintStep_ = 1;
    timer(kAutoTimer).setEnabled(true);
}

void FrmSpell::overlayClick() {
    if (overlayState_ == 3) {
        setShown(kVideoWait, true);
        setShown(kVideoAuto, false);
    } else if (overlayState_ == 4) {
        setShown(kVideoAuto, true);
        setShown(kVideoWait, false);
    }
}

void FrmSpell::showGreyLevelRow() {
    for (int l : kLevels) setShown(levelGreyCopy(l), true);
    setShown(levelGreyCopy(levelFilter_), false);
    setShown(levelGreenCopy(levelFilter_), true);
}

void FrmSpell::autoArrangement() {
    for (const QString* o : kAutoOverlays) setShown(*o, true);
    for (const QString* b : kBlockedButtons) setShown(*b, false);
    showGreyLevelRow();
}

void FrmSpell::videoArrangement(bool start) {
    const QString& caseButton = letterCase_ == 0 ? kUpper : kLower;
    const QString& caseCopy = letterCase_ == 0 ? kUpperCopy : kLowerCopy;
    const QString& videoButton = videoMode_ == 0 ? kVideoOn : kVideoOff;
    const QString& videoCopy = videoMode_ == 0 ? kVideoOnCopy : kVideoOffCopy;
    const QString& friendsButton = friendsOff_ == 0 ? kFriendsOn : kFriendsOff;
    const QString& friendsCopy = friendsOff_ == 0 ? kFriendsOnCopy : kFriendsOffCopy;
    if (start) {
        setShown(kHideChoose, true);
        for (const QString* b : kSettingButtons) setShown(*b, false);
        showGreyLevelRow();
        for (const QString* c : {&caseCopy, &videoCopy, &friendsCopy}) setShown(*c, true);
    } else {
        // A setting switched while the clip played leaves the copy of its old state in front
        // of the real button, and the other button of the pair shown: every copy goes, and
        // each pair shows the state now in force.
        for (const QString* c : kSettingCopies) setShown(*c, false);
        for (const QString* b : kSettingButtons) setShown(*b, false);
        for (const QString* b : {&friendsButton, &caseButton, &videoButton}) setShown(*b, true);
        for (int l : kLevels) {
            setShown(levelGreyCopy(l), false);
            setShown(levelGreenCopy(l), false);
        }
        setShown(kHideChoose, false);
    }
}

// ---- clicks --------------------------------------------------------------------------

void FrmSpell::onClick(const QString& c) {
    static const std::map<QString, int> kSettingKeys{
        {kVideoOn, '{'},    {kVideoOff, '}'}, {kUpper, '#'},   {kLower, '$'},  {kFriendsOn, '^'},
        {kFriendsOff, '!'}, {kAutoOne, '('},  {kAutoAll, ':'}, {kAutoOff, '"'}};
    if (auto it = kSettingKeys.find(c); it != kSettingKeys.end()) {
        setting(it->second);
        return;
    }
    for (int l : kLevels)
        if (c == levelButton(l)) return chooseLevel(l);
    for (const QString* o : kAllOverlays)
        if (c == *o) return overlayClick();
    if (c == kLeave) return leave();
    if (c == kSayAgain) {
        chooser_.hide();
        return sayWord(false);
    }
    if (c == kShowWord) return showWholeWord();
    if (c == kHint) return hint();
    if (c == kPrevious) return step(true);
    if (c == kNext) return step(false);
    if (c == kChoose) return chooser_.open(wordIndex_, true);
    if (c == kDelete) return openDeletePrompt(9);
    if (c == kDeleteYes) return deleteCurrentWord();
    if (c == kDeleteNo) {
        chooser_.hide();
        setShown(kHelp, false);
        return hideDeletePrompt();
    }
    if (c == kNotDeletable) {
        setShown(kHelp, false);
        for (const QString* p : {&kDeleteYes, &kDeleteNo, &kDeletePrompt}) setShown(*p, false);
        return;
    }
    if (WordChooser::owns(c)) chooser_.click(c);
}

void FrmSpell::onDoubleClick(const QString& control) {
    chooser_.doubleClick(control);
}

int FrmSpell::onControlKey(const QString& control, int ch) {
    return chooser_.controlKey(control, ch);
}

void FrmSpell::onFocusIn(const QString& control) {
    if (const auto back = chooser_.focusIn(control)) wordIndex_ = *back;
    if (control != kNoword) return;
    focusWindow();  // keys go to the screen again
    notice();
}

// ---- timers --------------------------------------------------------------------------

void FrmSpell::onTick(const QString& t) {
    if (t == kSayTimer) sayTick();
    if (t == kPraiseTimer) praiseTickStep();
    if (t == kNextTimer) nextWordTick();
    if (t == kAutoTimer) autoTick();
}

void FrmSpell::sayTick() {
    try {
        ++sayTick_;
        if (sayTick_ == 1) {
            // A database without a single word ends at once, as at the end of a small list.
            if (emptyList_) return leaveAtEndOfList(true);
            sayWord(false);
        }
        if (sayTick_ >= 15) {
            timer(kSayTimer).setEnabled(false);
            sayTick_ = 0;
        }
    } catch (const RunTimeError&) {
    }
}

void FrmSpell::praiseTickStep() {
    try {
        if (autoOneWord_ == 1) autoSpellOff();
        levelSeen_ = 1;
        showButtons(false);
        chooser_.hide();
        setShown(kHelp, false);
        hideDeletePrompt();
        loadPicture();
        if (videoMode_ == 1) {
            // Switched off while a clip plays: its part ends here, with the buttons back.
            if (clipPlaying_) endVideo();
            return finishPraise();
        }

        ++praiseTick_;
        if (friendsOff_ == 0 && praiseTick_ == 1)
            app_.sound().playIfFree(praiseSound(std::clamp(praiseIndex_, 1, kPraiseSoundCount)));
        if (friendsOff_ == 1 && overlayState_ == 4) {
            sayWord(true);
            praiseTick_ = 3;
        } else if (praiseTick_ == 2) {
            sayWord(true);
        }
        if (praiseTick_ == 3 && !clipPlaying_) startVideo();
        if (!isLoaded() || !timer(kPraiseTimer).enabled()) return;
        if (clipPlaying_ && clipSeen()) {
            endVideo();
            finishPraise();
        }
    } catch (const RunTimeError&) {
        if (isLoaded()) finishPraise();
    }
}

void FrmSpell::finishPraise() {
    timer(kNextTimer).setEnabled(true);
    timer(kPraiseTimer).setEnabled(false);
    praiseTick_ = 0;
}

void FrmSpell::nextWordTick() {
    timer(kNextTimer).setEnabled(false);
    closePlayer();
    chooser_.hide();
    setShown(kHelp, false);
    showPicture(true);
    typedPrefix_ = QStringLiteral("   ");
    sayTick_ = 0;
    setCaption(kLine, QString());
    letterPos_ = 1;

    const int from = scanFromStart_ ? 0 : wordIndex_;
    scanFromStart_ = false;
    const ScanResult r = spell::scan(table_, from, levelFilter_, false, ScanFrom::Spelled,
                                     {smallDatabase(), levelSeen_, friendsOff_ != 0});
    if (r.notice) setShown(kNoword, true);
    levelFilter_ = r.levelFilter;
    if (r.end != ScanResult::End::Found) return leaveAtEndOfList(false);
    wordIndex_ = r.index;
    setCaption(kLine, spell::starMask(currentWord().length) + QStringLiteral("  "));
    loadPicture();
    ++smallDbCounter_;
    sayWord(false);

    chooser_.hide();
    setShown(kHelp, false);
    hideDeletePrompt();
    showButtons(true);
    wordDone_ = 0;
    setShown(kVideoWait, false);
    setShown(kVideoAuto, false);
}

void FrmSpell::autoTick() {
    if (hintStep_ != 1) autoArrangement();
    lowerCaseLetter();
    const spell::WordEntry& e = currentWord();
    if (!e.isWord()) return;  // nothing to spell
    const int p = std::clamp(letterPos_, 1, spell::kMaxLetters);
    const spell::TypedLine t = spell::typeLetter(typedPrefix_, e.letters[size_t(p)], p, e.length);
    setCaption(kLine, t.line);
    typedPrefix_ = t.prefix;
    if (wordDone_ == 1) {
        app_.sound().cutSound();
        return;
    }
    sayLetter(p);
    if (p < e.length) ++letterPos_;
    letterPlayed_ = 0;
    if (hintStep_ == 1) {
        hintStep_ = 0;
        timer(kAutoTimer).setEnabled(false);
    }
}

// ---- the word video and picture ----------------------------------------------------------

void FrmSpell::startVideo() {
    videoArrangement(true);
    overlayState_ = 3;
    setShown(kVideoAuto, false);
    MediaPlayer& p = player(kPlayer);
    const auto path = wordMediaPath(currentWord().text, MediaKind::Video);
    const QString host =
        path ? app_.platform().drive().resolve(*path).value_or(QString()) : QString();
    // A clip that cannot be opened ends the video's part at once; the sequence goes on.
    if (host.isEmpty() || !p.open(host)) {
        endVideo();
        return finishPraise();
    }
    setShown(kPlayer, true);
    // The first frame may come well after the clip is asked for (the first clip of a run
    // waits for the media library): the clip is seen from that frame on.
    videoFrameAt_ = -1;
    p.onFirstFrame = [this] { videoFrameAt_ = app_.platform().now(); };
    p.play();
    showPicture(false);
    videoStartTick_ = praiseTick_;
    clipPlaying_ = true;
}

bool FrmSpell::clipSeen() {
    // A clip that shows no frame is given up a minute after it was asked for.
    if (videoFrameAt_ < 0) return praiseTick_ >= videoStartTick_ + kLongestClipTicks;
    // Ticks fall due a hair early or late: a tick meant to be a whole number of seconds
    // after the first frame counts as that.
    constexpr double kTickSlack = 0.01;
    return app_.platform().now() - videoFrameAt_ + kTickSlack >=
           clipTicks(player(kPlayer).length());
}

int FrmSpell::clipTicks(double seconds) {
    // Seen to its end: counted from its first frame, at least to the next tick (a clip
    // under half a second plays too), never longer than a minute, and a minute while its
    // length is not known yet (the length a player tells later counts from then on). The
    // player's own end of the clip may come first.
    if (seconds < 0) return kLongestClipTicks;
    return std::clamp(int(std::floor(seconds + 0.5)), 1, kLongestClipTicks);
}

void FrmSpell::endVideo() {
    closePlayer();
    clipPlaying_ = false;
    overlayState_ = 4;
    videoArrangement(false);
}

void FrmSpell::clipOver() {
    if (!clipPlaying_ || !isLoaded()) return;  // no clip is being waited for
    endVideo();
    finishPraise();
}

void FrmSpell::onMediaEnd(const QString&) {
    clipOver();
}

void FrmSpell::onMediaError(const QString&) {
    clipOver();
}

void FrmSpell::closePlayer() {
    if (!isLoaded()) return;
    MediaPlayer& p = player(kPlayer);
    p.stop();
    p.close();
    setShown(kPlayer, false);
}

void FrmSpell::loadPicture() {
    // A missing or undecodable picture leaves the box empty rather than showing the last
    // word's picture over this word's stars.
    PictureBox& box = picture(kPicture);
    const auto path = currentWord().isWord() ? wordMediaPath(currentWord().text, MediaKind::Picture)
                                             : std::nullopt;
    const auto host = path ? app_.platform().drive().resolve(*path) : std::nullopt;
    if (!host || !box.load(*host)) box.clear();
}

void FrmSpell::showPicture(bool on) {
    setShown(kPicture, on);
}

}  // namespace bs
