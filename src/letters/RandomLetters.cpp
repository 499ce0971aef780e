/*
 * Serves as both random-letter screens, which differ only by the row they are built with. Each key
 * reads the accent setting, raises the wrong-key count and then goes through handleKey. handleKey
 * tries, in order, a letter whose voice starts, the Z voice for the accent, and then the command
 * keys, and it sounds a wrong-key voice for anything else outside this screen's case.
 */
#include "letters/RandomLetters.h"

#include "layouts/RandomLetterDesigns.h"
#include "letters/LetterVoices.h"
#include "shell/App.h"
#include "shell/Conventions.h"

namespace bs {

using namespace letters;

namespace randomLetters {
// kUpper differs from kLower in case, partner screens and switch voice, and both flags are false
// here while kLower sets them.
const RandomLettersRow kUpper{
    "frmABCrsuc", true,          "frmABCrslc", "c:\\twdemo\\wv\\loweron.wav",
    false,        "frmABCrsucA", false,        "frmABCrsuctU"};
const RandomLettersRow kLower{
    "frmABCrslc", false,         "frmABCrsuc", "c:\\twdemo\\wv\\upperon.wav",
    true,         "frmABCrslcA", true,         "frmABCrsuctL"};
}  // namespace randomLetters

namespace {
const QString kHelpPrompt = QStringLiteral("c:/twdemo/wv/Helplet2.wav");
const QString kTypeIn = QStringLiteral("c:\\twdemo\\wv\\typein.wav");
constexpr int kEsc = 27;
}  // namespace

RandomLetters::RandomLetters(App& app, const RandomLettersRow& row)
    : Screen(app, randomLettersDesign(row.upper)), row_(row) {}

void RandomLetters::onKey(int ch) {
    const QChar accent = accentOrNoSetting(app_);
    // The count rises before the key is handled, so every key, letters included, moves the next
    // wrong-key voice on.
    ++wrongKeyCount_;
    handleKey(ch, accent);
    // A key that brings the count to 13 still plays voice 13; the count then drops to 0, so the
    // next key uses voice 1.
    if (wrongKeyCount_ > 12) wrongKeyCount_ = 0;
}

void RandomLetters::handleKey(int ch, QChar accent) {
    const int n = letterNumber(ch);
    // A letter counts only when its voice starts; a refused one falls through.
    if (n >= 1 && n <= 25 && showLetter(n, letterVoice(n, ".WAV"))) return;
    // With no setting, or when the Z voice is refused, the key falls through to the tests below.
    if (n == 26)
        if (const auto z = zVoice(ZUse::TypedKey, accent); z && showLetter(26, *z)) return;
    if (ch == kEsc) return app_.leaveActivity(*this, "frmABC");
    if (ch == '+') return switchCase(true);
    // When no replay happens, "-" falls through to the last check, which sounds a wrong-key voice.
    if (ch == '-' && replayByKey(accent)) return;
    if (ch == '*') return showHelp();
    if (ch == '/') return openShow();
    if (ch == ']') return openTest();
    // A letter of this screen's case that was not shown does nothing more; anything else,
    // a refused letter of the other case included, is wrong.
    const bool ownCase = row_.upper ? (ch >= 'A' && ch <= 'Z') : (ch >= 'a' && ch <= 'z');
    if (!ownCase) app_.sound().playBlockingIfFree(wrongKeySound(wrongKeyCount_));
}

bool RandomLetters::showLetter(int n, const QString& voice) {
    if (!app_.sound().playIfFree(voice)) return false;
    setCaption(randomCtl::kLetter, letterOf(n, row_.upper));
    setShown(randomCtl::kHelpLine, false);
    return true;
}

bool RandomLetters::replayByKey(QChar accent) {
    const QString shown = caption(randomCtl::kLetter);
    const int n = shown.size() == 1 ? letterNumber(shown[0].unicode()) : 0;
    // The shown letter must be in this screen's case.
    if (n == 0 || shown[0] != letterOf(n, row_.upper)) return false;
    if (n <= 25) {
        app_.sound().playIfFree(letterVoice(n, ".wav"));
        return true;
    }
    // A replayed Z uses the SpokenUpper recording here, while a click uses the Name recording.
    const auto z = zVoice(ZUse::SpokenUpper, accent);
    if (!z) return false;
    app_.sound().playIfFree(*z);
    return true;
}

void RandomLetters::replayByClick(QChar accent) {
    const QString shown = caption(randomCtl::kLetter);
    const int n = shown.size() == 1 ? letterNumber(shown[0].unicode()) : 0;
    if (n == 0) return;
    if (n <= 25) {
        app_.sound().playIfFree(letterVoice(n, ".wav"));
    } else if (const auto z = zVoice(ZUse::Name, accent)) {
        app_.sound().playIfFree(*z);
    }
}

void RandomLetters::switchCase(bool byKey) {
    const QString voice = QString::fromLatin1(row_.switchVoice);
    // Only a key on a row with keyVoiceFirst plays the voice at once before switching. Every other
    // switch paints the other screen first.
    if (byKey && row_.keyVoiceFirst) {
        app_.sound().playNow(voice);
        app_.switchScreen(*this, row_.otherCase);
        return;
    }
    app_.switchScreenPainted(*this, row_.otherCase);
    app_.sound().playIfFree(voice);  // lost while another recording plays
}

void RandomLetters::openShow() {
    Screen* show = app_.find(row_.show);
    // If the row's show screen cannot be found, this raises a RunTimeError.
    if (!show) throw RunTimeError(std::string("no screen ") + row_.show);
    if (!row_.startsShowTimer) return app_.switchScreen(*this, *show);
    // The lower-case screen starts its show's timer itself; the timer is enabled by design
    // too, so the show starts alike from either screen.
    app_.switchScreen(*this, *show, [show] { show->timer(randomCtl::kTimer).setEnabled(true); });
}

void RandomLetters::openTest() {
    app_.sound().playNow(kTypeIn);
    app_.busyWait(3);
    app_.switchScreen(*this, row_.test);
}

void RandomLetters::showHelp() {
    setShown(randomCtl::kHelpLine, true);
    app_.sound().playIfFree(kHelpPrompt);
}

void RandomLetters::onClick(const QString& label) {
    // Clicks leave the wrong-key count alone.
    if (label == randomCtl::kTest) return openTest();
    if (label == randomCtl::kHelpArea) return showHelp();
    if (label == randomCtl::kAgain) return replayByClick(accentOrNoSetting(app_));
    if (label == randomCtl::kCaseSwitch) return switchCase(false);
    if (label == randomCtl::kExit) return app_.leaveActivity(*this, "frmABC");
    // Any other label is ignored.
    if (label == randomCtl::kShow) return openShow();
}

}  // namespace bs
