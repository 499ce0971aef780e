/*
 * Drives the chooser's controls in the screen's window. click() dispatches each tool button to
 * add, clear, sort or mix; ListTools does the file work, and what each step means for the game
 * goes through Game. The list is filled lazily: open() only shows the controls, focusIn() reads
 * the word table once and sets listFilled_ to 1, and forget() sets it back to 0 so the next focus
 * reads the file again. returnIndex_ holds the word the game goes back to after a fill, and a sort
 * resets it to the game's new index.
 */
#include "words/WordChooser.h"

#include "layouts/ChooserDesign.h"
#include "layouts/SpellDesign.h"
#include "shell/App.h"

namespace bs {

using namespace chooserCtl;

namespace {
const QString kTwangHigh = QStringLiteral("c:\\twdemo\\wv\\twang4.wav");
const QString kTwangDouble = QStringLiteral("c:\\twdemo\\wv\\twang6.wav");
const QString kOops = QStringLiteral("c:\\twdemo\\wv\\oops.wav");
const QString kOhNo = QStringLiteral("c:\\twdemo\\wv\\ono.wav");

// Pointers to the clear prompt's three controls, so that owns() and every loop that shows or hides
// the prompt go over the same set.
const std::array<const QString*, 3> kClearPromptControls{&kClearPrompt, &kClearYes, &kClearNo};
}  // namespace

WordChooser::WordChooser(Screen& screen, App& app, Game& game)
    : screen_(screen), app_(app), game_(game), tools_(app.words()) {}

// Besides the controls of chooserControls(), the two full-list notices and the three prompt
// controls count as the chooser's own.
bool WordChooser::owns(const QString& control) {
    const std::vector<QString>& tools = chooserControls();
    return std::find(tools.begin(), tools.end(), control) != tools.end() || control == kMyFull ||
           control == kListFull ||
           std::any_of(kClearPromptControls.begin(), kClearPromptControls.end(),
                       [&](const QString* c) { return *c == control; });
}

void WordChooser::load() {
    for (const auto& [name, colour] : chooserColours(app_.edition()))
        screen_.label(name).setBackColor(vbColor(colour));
}

// ---- the list ------------------------------------------------------------------------------

void WordChooser::hide() {
    // The focus moves to the window before the list is hidden, so it is not left on a hidden
    // control.
    if (screen_.focusedControl() == kList) screen_.focusWindow();
    for (const QString& c : chooserControls()) screen_.setShown(c, false);
}

void WordChooser::open(int returnTo, bool byButton) {
    if (byButton) game_.allLevels();
    returnIndex_ = returnTo;
    // A list that is already filled keeps its entries; otherwise it is emptied here and filled at
    // its next focus.
    if (listFilled_ != 1) screen_.list(kList).clear();
    // The list fills when the user first clicks into it.
    for (const QString& c : chooserControls()) screen_.setShown(c, true);
}

void WordChooser::forget() {
    listFilled_ = 0;
    if (screen_.isLoaded()) screen_.list(kList).clear();
}

std::optional<int> WordChooser::focusIn(const QString& control) {
    if (control != kList || listFilled_ == 1) return std::nullopt;
    const spell::WordTable& table = game_.reloadWords();
    ListBox& l = screen_.list(kList);
    l.clear();
    int n = 1;
    // Records are numbered from 1. The fill stops at the first record that holds no word, or after
    // spell::kRecords; n > kRecords therefore means every record held a word, and the full notice
    // is shown.
    for (; n <= spell::kRecords && table.at(n).isWord(); ++n) l.addItem(table.at(n).text);
    if (n > spell::kRecords) screen_.setShown(kListFull, true);
    listFilled_ = 1;
    return returnIndex_;
}

int WordChooser::highlighted() {
    const int row = screen_.list(kList).currentRow();
    // currentRow is 0-based, with -1 for no selection: row 4 gives record 5, and no selection
    // gives record 1.
    return row < 0 ? 1 : row + 1;
}

int WordChooser::controlKey(const QString& control, int ch) {
    // Only character 13 on the list is taken. It picks the highlighted word and returns 0, so the
    // list never receives it; every other key passes through unchanged.
    if (control != kList || ch != 13) return ch;
    pick(false);
    return 0;
}

void WordChooser::doubleClick(const QString& control) {
    if (control == kList) pick(true);
}

void WordChooser::pick(bool byDoubleClick) {
    // A double click also closes a clear prompt that was showing; the key pick leaves the prompt
    // as it is.
    if (byDoubleClick)
        for (const QString* c : kClearPromptControls) screen_.setShown(*c, false);
    game_.pickWord(highlighted());
}

// ---- adding and clearing ---------------------------------------------------------------------

void WordChooser::addToMyDatabase() {
    const int db = game_.databaseNumber();
    // A word cannot be added from MY Database to itself, so a sound plays and the chooser reopens.
    if (db == kMyDatabaseNumber) {
        app_.sound().playWhenFree(kOhNo);
        return open(game_.wordIndex(), true);
    }
    const int record = highlighted();
    const AddResult r = tools_.addToMyDatabase(db, record);
    // The record read last supplies the US/UK letter of the game's Z.
    game_.restartLine(record, int(r.word.trimmed().size()), r.outcome != AddOutcome::Failed);
    switch (r.outcome) {
        case AddOutcome::AlreadyThere:
            app_.sound().playWhenFree(kOops);
            break;
        case AddOutcome::Added:
            app_.sound().playWhenFree(kTwangHigh);
            break;
        // A full MY Database shows its notice and returns without reopening the chooser.
        case AddOutcome::Full:
            screen_.setShown(kMyFull, true);
            return;
        case AddOutcome::Failed:
            tell(QStringLiteral("The word was not added to MY Database."), r.failure);
            break;
    }
    open(game_.wordIndex(), true);
}

void WordChooser::askClear() {
    // The prompt stands where the title was.
    screen_.setShown(spellCtl::kTitle, false);
    for (const QString* c : kClearPromptControls) screen_.setShown(*c, true);
    app_.sound().playWhenFree(kTwangDouble);
    open(game_.wordIndex(), true);
}

void WordChooser::answerClear(bool yes) {
    screen_.setShown(spellCtl::kTitle, true);
    for (const QString* c : kClearPromptControls) screen_.setShown(*c, false);
    if (!yes) return;
    // An empty failure string means the clear succeeded; the game then leaves for the main menu
    // with its reset.
    const QString failure = tools_.clearMyDatabase();
    if (!failure.isEmpty()) return tell(QStringLiteral("MY Database was not cleared."), failure);
    game_.toMainMenu(true);
}

// ---- sorting and mixing ------------------------------------------------------------------------

void WordChooser::reorder(Tool tool) {
    ListBox& l = screen_.list(kList);
    l.clear();
    const int db = game_.databaseNumber();
    const QString failure = tool == Tool::SortAlphabetically ? tools_.sortAlphabetically(db)
                            : tool == Tool::SortByLength     ? tools_.sortByLength(db)
                                                             : tools_.mix(db);
    // On failure listFilled_ goes to 0, so the next focus reads again whatever the file now holds.
    if (!failure.isEmpty()) {
        listFilled_ = 0;
        return tell(QStringLiteral("The word list was not changed."), failure);
    }
    // Only the sorts start the game over and take its new word index as the return point; a mix
    // keeps both.
    if (tool != Tool::Mix) {
        game_.startOver();
        returnIndex_ = game_.wordIndex();
    }
    // The list stays open, to be filled with the new order at its next focus.
    if (screen_.focusedControl() == kList) screen_.focusWindow();
    forget();
    screen_.setShown(kList, false);
    screen_.setShown(kList, true);
}

// ---- notices and clicks ------------------------------------------------------------------------

void WordChooser::tell(const QString& what, const QString& failure) {
    app_.message(what + QStringLiteral("\n") + failure);
}

// Each button returns after its own handler, and a control not listed here is ignored. The MY-full
// notice hides itself and leaves with a reset; the list-full notice leaves without one.
void WordChooser::click(const QString& c) {
    if (c == kAddToMy) return addToMyDatabase();
    if (c == kClearMy) return askClear();
    if (c == kClearYes) return answerClear(true);
    if (c == kClearNo) return answerClear(false);
    if (c == kSortAlphabetically) return reorder(Tool::SortAlphabetically);
    if (c == kSortByLength) return reorder(Tool::SortByLength);
    if (c == kMix) return reorder(Tool::Mix);
    if (c == kMyFull) {
        screen_.setShown(kMyFull, false);
        return game_.toMainMenu(true);
    }
    if (c == kListFull) return game_.toMainMenu(false);
}

}  // namespace bs
