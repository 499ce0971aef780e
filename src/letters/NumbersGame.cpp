#include "letters/NumbersGame.h"

#include "layouts/NumberDesigns.h"
#include "shell/App.h"

namespace bs {

namespace {
constexpr int kEsc = 27;
const QString kHelpPrompt = QStringLiteral("c:/twdemo/wv/Helpnum1.wav");
// Every count above 13 picks voice 1 at the next wrong key, just as 14 does. Holding the
// count at 14 keeps the voices exactly as they were, and a long run of digits can no longer
// overflow the 16-bit counter into a run-time error.
constexpr std::int16_t kCountCeiling = kWrongKeySoundCount + 1;
}  // namespace

QString numberVoice(int n, const char* ext) {
    return QStringLiteral("c:/twdemo/wv/L") + QString::number(n) + QString::fromLatin1(ext);
}

// ---- the game --------------------------------------------------------------------------

FrmABCnum::FrmABCnum(App& app) : Screen(app, numbersDesign()) {}

int FrmABCnum::shownDigit() {
    const QString c = caption(numberCtl::kNumber);
    return c.size() == 1 && c[0].isDigit() ? c[0].digitValue() : -1;
}

void FrmABCnum::onKey(int ch) {
    // Every key counts, whatever follows: the digits pressed between wrong keys move the
    // next wrong-key voice on.
    if (wrongKeyCount_ < kCountCeiling) ++wrongKeyCount_;
    const bool digit = ch >= '0' && ch <= '9';
    // A digit counts only when its voice starts; one refused falls through to the tests
    // below and is then only counted.
    if (digit && app_.sound().playIfFree(numberVoice(ch - '0', ".WAV"))) {
        setCaption(numberCtl::kNumber, QString(QChar(ch)));
        setShown(numberCtl::kHelpLine, false);
        return;
    }
    if (ch == kEsc) {
        app_.leaveActivity(*this, "frmABC");
        return;
    }
    if (ch == '-' && shownDigit() >= 0) {
        app_.sound().playIfFree(numberVoice(shownDigit()));
        return;
    }
    if (ch == '*')
        showHelp();
    else if (ch == '/')
        app_.switchScreen(*this, "frmABCnumA");
    else if (!digit)
        wrongKey();  // also "-" while no digit is shown
    else if (wrongKeyCount_ > kWrongKeySoundCount)
        wrongKeyCount_ = 1;
}

void FrmABCnum::wrongKey() {
    if (wrongKeyCount_ > kWrongKeySoundCount) wrongKeyCount_ = 1;
    app_.sound().playBlockingIfFree(wrongKeySound(wrongKeyCount_));
    // After the thirteenth voice the next wrong key plays the second: the count is 1
    // here and the next key makes it 2.
    if (wrongKeyCount_ > kWrongKeySoundCount - 1) wrongKeyCount_ = 1;
}

void FrmABCnum::showHelp() {
    setShown(numberCtl::kHelpLine, true);
    app_.sound().playIfFree(kHelpPrompt);
}

void FrmABCnum::onClick(const QString& label) {
    if (label == numberCtl::kAgain) {
        if (const int d = shownDigit(); d >= 0) app_.sound().playIfFree(numberVoice(d));
    } else if (label == numberCtl::kHelpArea) {
        showHelp();
    } else if (label == numberCtl::kExit) {
        app_.leaveActivity(*this, "frmABC");
    } else if (label == numberCtl::kAuto) {
        app_.switchScreen(*this, "frmABCnumA");
    }
}

void FrmABCnum::onRunTimeError(const RunTimeError&) {
    if (isLoaded()) app_.switchScreen(*this, "frmABC");
}

// ---- the automatic numbers -------------------------------------------------------------

NumbersAutoStep numbersAutoStep(int tick) {
    NumbersAutoStep s;
    if (tick >= 1 && tick <= 19 && tick % 2 == 1) s.digit = (tick - 1) / 2;
    s.end = tick == 21;
    return s;
}

FrmABCnumA::FrmABCnumA(App& app) : Screen(app, numbersAutoDesign()) {}

void FrmABCnumA::onLoad() {
    setCaption(numberCtl::kAutoStep, QStringLiteral("0"));
}

void FrmABCnumA::onTick(const QString&) {
    const NumbersAutoStep step =
        numbersAutoStep(pace_.beginTick(*this, app_, numberCtl::kAutoStep));
    if (step.digit >= 0) {
        setCaption(numberCtl::kNumber, QString::number(step.digit));
        app_.sound().playNow(numberVoice(step.digit));
    }
    if (step.end) app_.switchScreen(*this, "frmABCnum");
}

void FrmABCnumA::onKey(int ch) {
    if (ch == kEsc) app_.leaveActivity(*this, "frmABCnum");
}

void FrmABCnumA::onClick(const QString& label) {
    if (label == numberCtl::kExit)
        app_.leaveActivity(*this, "frmABCnum");
    else
        pace_.click(*this, label);
}

void FrmABCnumA::onRunTimeError(const RunTimeError&) {
    if (!isLoaded()) return;
    if (hasLabel(numberCtl::kAutoStep)) setCaption(numberCtl::kAutoStep, QStringLiteral("0"));
    app_.switchScreen(*this, "frmABCnum");
}

}  // namespace bs
