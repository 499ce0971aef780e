/*
 * Runs the counting screen from its timer, keeping its state in two captions: kCountPending marks
 * a start that has not yet had its first tick, and kCountStep feeds pace_.beginTick. A start sets
 * them to 1 and 0 and enables the timer. The first tick finds the step at zero and clears the
 * grid, and each tick then shows tile n for the n that beginTick returns and says its number. Tick
 * kClearTick stops the timer and clears the grid again.
 */
#include "letters/Counting.h"

#include "layouts/NumberDesigns.h"
#include "letters/NumbersGame.h"
#include "shell/App.h"

namespace bs {

namespace {
constexpr int kEsc = 27;
constexpr int kEnter = 13;
const QString kHelpPrompt = QStringLiteral("c:/twdemo/wv/Helpnum2.wav");
}  // namespace

FrmABCcount::FrmABCcount(App& app) : Screen(app, countingDesign()) {}

void FrmABCcount::start() {
    // A start during a count begins again from 1 at the next tick.
    setCaption(numberCtl::kCountPending, QStringLiteral("1"));
    // A step of 0 is what makes the next tick take the first-tick branch, whatever count was under
    // way.
    setCaption(numberCtl::kCountStep, QStringLiteral("0"));
    timer(numberCtl::kTimer).setEnabled(true);
}

void FrmABCcount::showHelp() {
    setShown(numberCtl::kHelpLine, true);
    app_.sound().playIfFree(kHelpPrompt);
}

void FrmABCcount::hideTiles() {
    for (int n = 1; n <= kCountingTiles; ++n) setShown(countingTileName(n), false);
}

void FrmABCcount::stopAndClear() {
    // A pending caption of "0" lets the help key and help area answer again.
    setCaption(numberCtl::kCountPending, QStringLiteral("0"));
    setCaption(numberCtl::kCountStep, QStringLiteral("0"));
    hideTiles();
}

void FrmABCcount::onKey(int ch) {
    if (ch == '*') {
        if (!startPending()) showHelp();
    } else if (ch == kEsc) {
        app_.leaveActivity(*this, "frmABC");
    } else if (ch == kEnter || ch == '-') {
        start();
    }
}

void FrmABCcount::onClick(const QString& label) {
    if (label == numberCtl::kCountStart || label == numberCtl::kCountAgain) {
        start();
    } else if (label == numberCtl::kHelpArea) {
        // While a start waits for its first tick, a click here hides the help line rather than
        // showing it.
        if (startPending())
            setShown(numberCtl::kHelpLine, false);
        else
            showHelp();
    } else if (label == numberCtl::kExit) {
        app_.leaveActivity(*this, "frmABC");
    } else {
        pace_.click(*this, label);
    }
}

void FrmABCcount::onTick(const QString&) {
    setShown(numberCtl::kHelpLine, false);
    if (number(numberCtl::kCountStep) <= 0) stopAndClear();  // the first tick after a start
    const int n = pace_.beginTick(*this, app_, numberCtl::kCountStep);
    // Values past kCountingTiles and before kClearTick add no tile, so the full grid stays on
    // screen for those ticks.
    if (n >= 1 && n <= kCountingTiles) {
        // The tile shows whether or not its voice starts.
        setShown(countingTileName(n), true);
        app_.sound().playIfFree(numberVoice(n));
    }
    if (n == kClearTick) {
        timer(numberCtl::kTimer).setEnabled(false);
        stopAndClear();
    }
}

// An error sends the screen back to frmABC, but only while it is loaded.
void FrmABCcount::onRunTimeError(const RunTimeError&) {
    if (isLoaded()) app_.switchScreen(*this, "frmABC");
}

}  // namespace bs
