#include "words/FlashWords.h"

#include "shell/App.h"
#include "shell/Conventions.h"
#include "words/WordLists.h"

namespace bs {

namespace {
bool isKey(int ch, char upper) {
    return ch == upper || ch == upper + ('a' - 'A');
}
constexpr int kEnter = 13;
constexpr int kEsc = 27;
}  // namespace

// ---- the menu ------------------------------------------------------------------------

namespace flashShow {
const FlashLook kAuto{"frmWordsA", false, false};
const FlashLook kAutoLower{"frmWordsAc", false, true};
const FlashLook kManual{"frmWordsM", true, false};
const FlashLook kManualLower{"frmWordsMc", true, true};
}  // namespace flashShow

FrmWords::FrmWords(App& app) : Screen(app, flashMenuDesign()) {}

void FrmWords::onLoad() {
    // Auto and Manual take no click until a case is chosen.
    label(flashMenuCtl::kAuto).setEnabled(false);
    label(flashMenuCtl::kManual).setEnabled(false);
}

void FrmWords::onKey(int ch) {
    if (isKey(ch, 'E') || ch == kEsc) return leave();
    if (isKey(ch, 'U')) return chooseCase(2);
    if (isKey(ch, 'L')) return chooseCase(1);
    if (isKey(ch, 'A')) return open(false);
    if (isKey(ch, 'M')) return open(true);
}

void FrmWords::onClick(const QString& l) {
    using namespace flashMenuCtl;
    if (l == kQuit) return leave();
    if (l == kUpper) return chooseCase(2);
    if (l == kLower) return chooseCase(1);
    if (l == kAuto) return open(false);
    if (l == kManual) return open(true);
}

void FrmWords::chooseCase(int caseMode) {
    using namespace flashMenuCtl;
    setCaption(kCaseMode, QString::number(caseMode));
    setShown(kCover, false);
    label(kAuto).setEnabled(true);
    label(kManual).setEnabled(true);
}

void FrmWords::open(bool manual) {
    const int caseMode = number(flashMenuCtl::kCaseMode);
    if (caseMode != 1 && caseMode != 2) return;
    const bool lower = caseMode == 1;
    const FlashLook& look = manual ? (lower ? flashShow::kManualLower : flashShow::kManual)
                                   : (lower ? flashShow::kAutoLower : flashShow::kAuto);
    Screen& show = *app_.find(look.name);
    app_.switchScreen(*this, show, [&show] {
        if (show.isLoaded()) show.timer(flashCtl::kTimer).setEnabled(true);
    });
}

void FrmWords::leave() {
    app_.leaveActivity(*this, "frmMain");
}

// ---- the shows -----------------------------------------------------------------------

using namespace flashCtl;

// The selected word file, read whole when a step opens it: records 1 to 999 and no more.
class FlashShow::List {
  public:
    // A missing list has no words (and is not created by looking at it).
    List(const WordFiles& files, const QString& path) : bytes_(files.readAll(path)) {}
    // The word field of record n, trimmed; a record beyond the end of the file holds none.
    QString word(int n) const {
        const qsizetype at = qsizetype(n - 1) * kRecordBytes;
        if (n < 1 || at + kWordWidth > bytes_.size()) return {};
        QString w = fromCp1252(bytes_.mid(at, kWordWidth));
        w.remove(QChar(0));
        return w.trimmed();
    }

  private:
    QByteArray bytes_;
};

FlashShow::FlashShow(App& app, const FlashLook& look)
    : Screen(app, flashShowDesign(look)), look_(look) {}

void FlashShow::onLoad() {
    // An unknown choice in "datab.ddt" shows Database 1.
    database_ = readSelectedDatabase(app_.words());
    if (!database_) database_ = &databases().front();
    setCaption(kTag, "   DATABASE  " + database_->tag);
    setShown(kTag, true);
    chooseWordsOnly(true);
    slideState_ = recordIndex_ = tickCounter_ = endStep_ = 0;
    emptyList_ = pausedForWord_ = false;
    if (!look_.manual) {
        speedMode_ = 0;
        // The smaller editions show Normal lit from the start.
        if (app_.edition() != Edition::E1280) speed::display(*this, 0);
    }
    setShown(kHolder, flashHolderShown(app_.edition()));
    for (const auto& [control, tip] : flashEditionTooltips(look_, app_.edition()))
        label(control).setToolTip(tip);
}

void FlashShow::chooseWordsOnly(bool wordsOnly) {
    showMode_ = wordsOnly ? 1 : 0;
    setShown(kWordsOnlyOn, wordsOnly);
    setShown(kWithPictures, wordsOnly);
    setShown(kWordsOnly, !wordsOnly);
    setShown(kWithPicturesOn, !wordsOnly);
}

void FlashShow::onKey(int ch) {
    if (ch == kEsc) return leave();
    if (ch == kEnter && look_.manual) return manualStep();
}

void FlashShow::onClick(const QString& l) {
    if (l == kExit) return leave();
    if (l == kWithPictures) return chooseWordsOnly(false);
    if (l == kWordsOnly) return chooseWordsOnly(true);
    if (l == kStage) return manualStep();
    if (!look_.manual) speed::click(*this, l, speedMode_);
}

void FlashShow::onTick(const QString&) {
    if (look_.manual)
        manualTick();
    else
        autoTick();
}

void FlashShow::leave() {
    app_.leaveActivity(*this, "frmMain");
}

// ---- words ---------------------------------------------------------------------------

void FlashShow::readRecord(const List& list) {
    // Nothing after record 999 is ever read.
    if (recordIndex_ >= kRecordsPerFile) {
        slideState_ = 3;
        return;
    }
    setCaption(kHolder, list.word(recordIndex_ + 1));
    if (++recordIndex_ == kRecordsPerFile) slideState_ = 3;
}

bool FlashShow::holdsWord() {
    const QString w = caption(kHolder);
    return !w.isEmpty() && w != "1";
}

bool FlashShow::readFirstWord(const List& list) {
    // Reading record 999 ends the list: its word is never shown.
    do readRecord(list);
    while (!holdsWord() && slideState_ != 3);
    return holdsWord() && slideState_ != 3;
}

bool FlashShow::playWord() {
    lastPlayOk_ = app_.sound().playIfFree(wordRecording(caption(kHolder)));
    return lastPlayOk_;
}

void FlashShow::putWord(const QString& control, const QString& text) {
    // Sized to its text about the centre of its design place.
    Label& l = label(control);
    const int centre =
        toPixels(placeFor(design().label(control)->place, app_.edition())).center().x();
    l.setCaption(text);
    l.move(centre - l.width() / 2, l.y());
}

void FlashShow::displayWord() {
    const QString stored = caption(kHolder);
    const QString shown = look_.lower ? lowerCp1252(stored) : stored;
    setShown(kUnderWord, false);
    setShown(kPicture, false);
    putWord(kBigWord, "   " + shown + "   ");
    setShown(kBigWord, true);
}

void FlashShow::showUnderPicture(bool loadPicture) {
    putWord(kUnderWord, caption(kBigWord));
    setShown(kUnderWord, true);
    setShown(kBigWord, false);
    if (loadPicture) {
        // Decoded by content, whatever the file is named; a missing or broken picture (or a
        // word that is no plain name) leaves the frame empty.
        const auto path = wordMediaPath(caption(kHolder), MediaKind::Picture);
        const auto host = path ? app_.platform().drive().resolve(*path) : std::nullopt;
        PictureBox& box = picture(kPicture);
        const bool ok = host && box.load(*host);
        if (!ok) box.clear();
        app_.platform().trace().log(
            {"picture", name(), path.value_or(QString()), ok ? "shown" : "empty"});
    }
    setShown(kPicture, true);
}

// ---- automatic shows -----------------------------------------------------------------

void FlashShow::autoTick() {
    using namespace flashShow;
    ++tickCounter_;
    // Step A: the first word.
    if (tickCounter_ == 1 && slideState_ == 0) {
        const List list(app_.words(), database_->file);
        if (!readFirstWord(list)) {
            emptyList_ = true;
        } else if (playWord()) {
            displayWord();
            slideState_ = 1;
            ++wordsShown_;
        } else {
            // Refused: the first word is tried again at the next tick.
            tickCounter_ = recordIndex_ = 0;
        }
    }
    // Step B: the word again, with its picture in Words and Pictures.
    if (tickCounter_ == kStepTicks && slideState_ == 1) {
        const bool ok = playWord();
        if (showMode_ == 1) {
            slideState_ = 2;
            tickCounter_ = 0;
        } else if (ok) {
            showUnderPicture(true);
            slideState_ = 2;
            tickCounter_ = 0;
        } else {
            tickCounter_ = kStepTicks - 1;  // tried again at the next tick
        }
    }
    // Step C: the next word, after the pause of the speed.
    if (tickCounter_ == kStepTicks && slideState_ == 2) {
        if (seekWord()) {
            speed::display(*this, speedMode_);
            // A word tried again after a refusal has had its pause already.
            if (!pausedForWord_) speed::pause(app_, speedMode_, kPauses, waitUntil_);
            pausedForWord_ = false;
            if (slideState_ != 3) {
                if (playWord()) {
                    displayWord();
                    slideState_ = 1;
                    tickCounter_ = 0;
                    ++wordsShown_;
                } else {
                    tickCounter_ = kStepTicks - 1;  // the same word at the next tick
                    pausedForWord_ = true;
                }
            }
        }
    }
    // The list end: again from the first word, or the invitation to download more.
    if (slideState_ == 3 && wordsShown_ > kAutoRestartAbove && !emptyList_)
        slideState_ = recordIndex_ = tickCounter_ = 0;
    if (tickCounter_ == kStepTicks && slideState_ == 3 &&
        (wordsShown_ <= kInviteUpTo || emptyList_)) {
        app_.sound().cutSound();
        app_.switchScreen(*this, "frmspellEn");
    }
}

bool FlashShow::seekWord() {
    // After a word that played, the records that follow are read until one holds a word
    // or the list ends; a word that failed to play is tried again as it is.
    const List list(app_.words(), database_->file);
    for (;;) {
        if (lastPlayOk_)
            readRecord(list);
        else if (!holdsWord())
            return false;
        if (holdsWord() || slideState_ == 3) return true;
    }
}

// ---- manual shows --------------------------------------------------------------------

void FlashShow::manualTick() {
    // The end of Words Only (also of a Words and Pictures end switched to Words Only).
    if (showMode_ == 1 && slideState_ >= 4) {
        setCaption(kUnderWord, "");
        endStep_ = slideState_ = recordIndex_ = tickCounter_ = 0;
        leave();
        return;
    }
    ++tickCounter_;
    if (tickCounter_ != 1 || slideState_ != 0) return;
    const List list(app_.words(), database_->file);
    if (!readFirstWord(list)) {
        emptyList_ = true;
        return;
    }
    if (playWord()) {
        displayWord();
        slideState_ = 1;
        ++wordsShown_;
    } else {
        // Refused: the first word is tried again at the next tick.
        tickCounter_ = recordIndex_ = 0;
    }
}

void FlashShow::manualStep() {
    using namespace flashShow;
    // A list without words has nothing to step through: it invites the user to fetch some.
    if (emptyList_) {
        app_.sound().cutSound();
        app_.switchScreen(*this, "frmspellEn");
        return;
    }
    // Before the first tick has read a word there is nothing to step on; a step now would
    // leave the show waiting for a word that no tick reads any more.
    if (slideState_ == 0 && !holdsWord()) return;
    // Words Only at its end returns at the next tick; a step meanwhile changes nothing (and
    // reads nothing after record 999).
    if (showMode_ == 1 && slideState_ >= 3) return;
    // 1. Words Only takes the word; Words and Pictures says it again with its picture.
    if (showMode_ == 1)
        slideState_ = 2;
    else if (slideState_ == 1 && playWord()) {
        showUnderPicture(true);
        slideState_ = 2;
    }
    // 2. The next word.
    if (slideState_ == 2) {
        if (seekWord() && slideState_ != 3 && playWord()) {
            displayWord();
            slideState_ = 1;
            ++wordsShown_;
        }
    }
    // 3.-4. The steps taken at the end of the list.
    if (slideState_ == 4 && endStep_ == 0)
        endStep_ = 1;
    else if (slideState_ == 5 && endStep_ == 1)
        endStep_ = 2;
    // 5. The end of the list: the last word moves under the picture.
    if (slideState_ == 3) {
        showUnderPicture(false);
        slideState_ = 4;
    }
    if (!lastPlayOk_) return;
    if (slideState_ == 4 && endStep_ == 1) {
        if (wordsShown_ > kInviteUpTo) {
            slideState_ = 5;
        } else {
            app_.sound().cutSound();
            app_.switchScreen(*this, "frmspellEn");
        }
        return;
    }
    if (slideState_ == 5 && endStep_ == 2) {
        endStep_ = slideState_ = recordIndex_ = tickCounter_ = 0;
        leave();
    }
}

}  // namespace bs
