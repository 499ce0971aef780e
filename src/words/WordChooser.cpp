#include "words/WordChooser.h"

#include "layouts/ChooserDesign.h"
#include "layouts/SpellDesign.h"
#include "shell/App.h"

namespace bs {

using namespace chooserCtl;

namespace {
const QString kMainMenu = QStringLiteral("frmMain");
const QString kTwangHigh = QStringLiteral("c:\\twdemo\\wv\\twang4.wav");
const QString kTwangDouble = QStringLiteral("c:\\twdemo\\wv\\twang6.wav");
const QString kOops = QStringLiteral("c:\\twdemo\\wv\\oops.wav");
const QString kOhNo = QStringLiteral("c:\\twdemo\\wv\\ono.wav");
}  // namespace

namespace {
ScreenDesign designWithChooser() {
    ScreenDesign d = spellDesign();
    addChooserDesign(d);
    return d;
}
}  // namespace

SpellWithChooser::SpellWithChooser(App& app)
    : FrmSpell(app, designWithChooser()), tools_(app.words()) {}

void SpellWithChooser::onLoad() {
    for (const auto& [name, colour] : chooserColours(app_.edition()))
        label(name).setBackColor(vbColor(colour));
    FrmSpell::onLoad();
}

// ---- the chooser -----------------------------------------------------------------------

void SpellWithChooser::hideChooserAndTools() {
    if (focusedControl() == kList) focusWindow();
    for (const QString& c : chooserControls()) setShown(c, false);
}

void SpellWithChooser::showChooser() {
    returnIndex_ = wordIndex_;
    if (listFilled_ != 1) list(kList).clear();
    // The list fills when the user first clicks into it.
    for (const QString& c : chooserControls()) setShown(c, true);
}

void SpellWithChooser::openChooserByKey() {
    showChooser();
}

void SpellWithChooser::openChooser() {
    levelFilter_ = 0;
    showLevelRow(0);
    showChooser();
}

void SpellWithChooser::onFocusIn(const QString& control) {
    if (control == kList) return fillList();
    FrmSpell::onFocusIn(control);
}

void SpellWithChooser::fillList() {
    if (listFilled_ == 1) return;
    table_.load(app_.words(), spell::databaseFile(databaseNumber_), recordBuffer_);
    ListBox& l = list(kList);
    l.clear();
    int n = 1;
    for (; n <= spell::kRecords && table_.at(n).isWord(); ++n) l.addItem(table_.at(n).text);
    if (n > spell::kRecords) setShown(kListFull, true);
    wordIndex_ = returnIndex_;
    listFilled_ = 1;
}

int SpellWithChooser::highlighted() {
    const int row = list(kList).currentRow();
    return row < 0 ? 1 : row + 1;
}

int SpellWithChooser::onControlKey(const QString& control, int ch) {
    if (control != kList || ch != 13) return ch;
    pick(false);
    return 0;
}

void SpellWithChooser::onDoubleClick(const QString& control) {
    if (control == kList) pick(true);
}

void SpellWithChooser::pick(bool byDoubleClick) {
    if (byDoubleClick)
        for (const QString* c : {&kClearPrompt, &kClearYes, &kClearNo}) setShown(*c, false);
    const int index = highlighted();
    // An empty list has nothing to pick.
    if (!table_.at(index).isWord()) return;
    wordIndex_ = index;
    recordBuffer_ = app_.words().read(spell::databaseFile(databaseNumber_), wordIndex_);
    showWord(true);
}

// ---- adding and clearing -----------------------------------------------------------------

void SpellWithChooser::addToMyDatabase() {
    if (databaseNumber_ == kMyDatabaseNumber) {
        app_.sound().playWhenFree(kOhNo);
        return openChooser();
    }
    wordIndex_ = highlighted();
    const AddResult r = tools_.addToMyDatabase(databaseNumber_, wordIndex_);
    // The record read last supplies the US/UK letter of the game's Z.
    if (r.outcome != AddOutcome::Failed)
        recordBuffer_ = app_.words().read(spell::databaseFile(databaseNumber_), wordIndex_);
    typedPrefix_ = QStringLiteral("   ");
    letterPos_ = 1;
    setCaption(spellCtl::kLine, spell::starMask(int(r.word.trimmed().size())) + "  ");
    hideChooserAndTools();
    setShown(spellCtl::kHelp, false);
    hideDeletePrompt();
    switch (r.outcome) {
        case AddOutcome::AlreadyThere:
            app_.sound().playWhenFree(kOops);
            break;
        case AddOutcome::Added:
            app_.sound().playWhenFree(kTwangHigh);
            break;
        case AddOutcome::Full:
            setShown(kMyFull, true);
            return;
        case AddOutcome::Failed:
            tell(QStringLiteral("The word was not added to MY Database."), r.failure);
            break;
    }
    openChooser();
}

void SpellWithChooser::askClear() {
    setShown(spellCtl::kTitle, false);
    for (const QString* c : {&kClearPrompt, &kClearYes, &kClearNo}) setShown(*c, true);
    app_.sound().playWhenFree(kTwangDouble);
    openChooser();
}

void SpellWithChooser::answerClear(bool yes) {
    setShown(spellCtl::kTitle, true);
    for (const QString* c : {&kClearPrompt, &kClearYes, &kClearNo}) setShown(*c, false);
    if (!yes) return;
    const QString failure = tools_.clearMyDatabase();
    if (!failure.isEmpty()) return tell(QStringLiteral("MY Database was not cleared."), failure);
    videoMode_ = 0;
    letterCase_ = 0;
    app_.sound().cutSound();
    toMainMenu();
}

// ---- deleting ------------------------------------------------------------------------------

void SpellWithChooser::deleteCurrentWord() {
    const QString text = currentWord().text;
    const DeleteResult r = tools_.deleteWord(databaseNumber_, text);
    switch (r.outcome) {
        case DeleteOutcome::Failed:
            hideDeletePrompt();
            return tell(QStringLiteral("The word was not deleted."), r.failure);
        case DeleteOutcome::FromMyDatabase:
        case DeleteOutcome::NotInDatabase:
            tellMediaLeft(r.failure);
            return toMainMenu();
        case DeleteOutcome::Refused:
        case DeleteOutcome::FromDatabase:
            tellMediaLeft(r.failure);
            // The game goes on with the word after this one.
            returnIndex_ = wordIndex_;
            return nextAfterDelete();
    }
}

void SpellWithChooser::nextAfterDelete() {
    listFilled_ = 0;
    wordIndex_ = returnIndex_;
    list(kList).clear();
    hideChooserAndTools();
    setShown(spellCtl::kHelp, false);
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

// ---- sorting and mixing ------------------------------------------------------------------

void SpellWithChooser::reorder(Tool tool) {
    list(kList).clear();
    const int db = databaseNumber_;
    const QString failure = tool == Tool::SortAlphabetically ? tools_.sortAlphabetically(db)
                            : tool == Tool::SortByLength     ? tools_.sortByLength(db)
                                                             : tools_.mix(db);
    if (!failure.isEmpty()) {
        listFilled_ = 0;
        return tell(QStringLiteral("The word list was not changed."), failure);
    }
    if (tool != Tool::Mix) {
        // The word being typed is abandoned; the game starts before the first word.
        typedPrefix_ = QStringLiteral("   ");
        sayTick_ = 0;
        wordIndex_ = 0;
        wordDone_ = 0;
        letterPos_ = 1;
        returnIndex_ = wordIndex_;
    }
    returnToGame();
}

void SpellWithChooser::returnToGame() {
    listFilled_ = 0;
    ListBox& l = list(kList);
    if (focusedControl() == kList) focusWindow();
    l.clear();
    setShown(kList, false);
    setShown(kList, true);
}

// ---- notices and clicks --------------------------------------------------------------------

void SpellWithChooser::toMainMenu() {
    listFilled_ = 0;
    app_.switchScreen(*this, kMainMenu);
}

void SpellWithChooser::tell(const QString& what, const QString& failure) {
    app_.message(what + QStringLiteral("\n") + failure);
}

void SpellWithChooser::tellMediaLeft(const QString& failure) {
    if (!failure.isEmpty())
        tell(QStringLiteral("The word's picture, recording or video could not be deleted."),
             failure);
}

void SpellWithChooser::onToolClick(const QString& c) {
    if (c == kAddToMy) return addToMyDatabase();
    if (c == kClearMy) return askClear();
    if (c == kClearYes) return answerClear(true);
    if (c == kClearNo) return answerClear(false);
    if (c == kSortAlphabetically) return reorder(Tool::SortAlphabetically);
    if (c == kSortByLength) return reorder(Tool::SortByLength);
    if (c == kMix) return reorder(Tool::Mix);
    if (c == kMyFull) {
        videoMode_ = 0;
        letterCase_ = 0;
        setShown(kMyFull, false);
        app_.sound().cutSound();
        return toMainMenu();
    }
    if (c == kListFull) return toMainMenu();
}

}  // namespace bs
