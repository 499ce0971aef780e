#include "letters/RandomLettersShow.h"

#include "layouts/RandomLetterDesigns.h"
#include "letters/LetterVoices.h"
#include "shell/App.h"

namespace bs {

using namespace letters;

namespace letterShow {
const LetterShowRow kUpper{"frmABCrsucA", true, "frmABCrsuc"};
const LetterShowRow kLower{"frmABCrslcA", false, "frmABCrslc"};
}  // namespace letterShow

LetterShow::LetterShow(App& app, const LetterShowRow& row)
    : Screen(app, letterShowDesign(row.upper)), row_(row) {}

void LetterShow::onLoad() {
    setCaption(randomCtl::kShowStep, "0");
}

void LetterShow::onTick(const QString&) {
    try {
        const QChar accent = readAccentLetter(app_.words());
        step(pace_.beginTick(*this, app_, randomCtl::kShowStep), accent);
    } catch (const RunTimeError&) {
        // Back to Random Letters (an unreadable word file ends the show at its first tick).
        if (!isLoaded()) return;
        setCaption(randomCtl::kShowStep, "0");
        app_.switchScreen(*this, row_.back);
    }
}

void LetterShow::step(int n, QChar accent) {
    if (n % 2 == 1 && n < letterShow::kZTick) {
        // Each letter cuts off the one before, so none goes silent.
        const int letter = (n + 1) / 2;
        setCaption(randomCtl::kLetter, letterOf(letter, row_.upper));
        app_.sound().playNow(letterVoice(letter, ".wav"));
    } else if (n == letterShow::kZTick) {
        // Without a US/UK setting Y stays in the box and nothing is said.
        if (const auto z = zVoice(ZUse::SpokenUpper, accent)) {
            setCaption(randomCtl::kLetter, letterOf(26, row_.upper));
            app_.sound().playNow(*z);
        }
    } else if (n == letterShow::kEndTick) {
        app_.switchScreen(*this, row_.back);
    }
}

void LetterShow::leave() {
    app_.leaveActivity(*this, row_.back);
}

void LetterShow::onKey(int ch) {
    if (ch == 27) leave();
}

void LetterShow::onClick(const QString& label) {
    if (label == randomCtl::kExit) return leave();
    pace_.click(*this, label);
}

}  // namespace bs
