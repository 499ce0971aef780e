#include "letters/TypingTest.h"

#include "layouts/RandomLetterDesigns.h"
#include "letters/LetterVoices.h"
#include "shell/App.h"
#include "shell/Conventions.h"

namespace bs {

using namespace letters;

namespace typingTest {
const TypingTestRow kUpper{"frmABCrsuctU", true, "frmABCrsuctL", "c:\\twdemo\\wv\\loweron.wav"};
const TypingTestRow kLower{"frmABCrsuctL", false, "frmABCrsuctU", "c:\\twdemo\\wv\\upperon.wav"};
}  // namespace typingTest

namespace {
const QString kTypeIn = QStringLiteral("c:\\twdemo\\wv\\typein.wav");
const QString kFriendsOn = QStringLiteral("c:\\twdemo\\wv\\friendson.wav");
const QString kFriendsOff = QStringLiteral("c:\\twdemo\\wv\\friendsoff.wav");
constexpr int kEsc = 27;
constexpr double kPause = 3;
}  // namespace

TypingTest::TypingTest(App& app, const TypingTestRow& row)
    : Screen(app, typingTestDesign(row.upper)), row_(row) {}

std::optional<QString> TypingTest::askVoice() const {
    if (targetLetter_ == 26) return zVoice(ZUse::TypedKey, accent_);
    return letterVoice(targetLetter_, ".WAV");
}

std::optional<QString> TypingTest::dashVoice() const {
    if (targetLetter_ == 26) return zVoice(ZUse::SpokenUpper, accent_);
    return letterVoice(targetLetter_, ".wav");
}

std::optional<QString> TypingTest::againVoice() const {
    if (targetLetter_ == 26) return zVoice(ZUse::Name, accent_);
    return letterVoice(targetLetter_, ".wav");
}

void TypingTest::onLoad() {
    // Every visit asks for the step after the last one asked for on this screen.
    accent_ = accentOrNoSetting(app_);
    nextStep();
}

void TypingTest::nextStep() {
    typingStep_ = std::int16_t(typingStep_ >= 26 ? 1 : typingStep_ + 1);
    targetLetter_ = std::int16_t(letterNumber(typingTest::kTypingOrder[size_t(typingStep_ - 1)]));
    // A refused target stays silent (and the box keeps the letter just typed) until the
    // child asks for it again.
    const auto voice = askVoice();
    if (voice && app_.sound().playIfFree(*voice)) {
        setCaption(randomCtl::kLetter, "");
        setShown(randomCtl::kHelpLine, false);
    }
}

void TypingTest::rePrompt() {
    app_.sound().playNow(kTypeIn);
    app_.busyWait(kPause);
    // Both screens show the target in upper case here.
    const auto voice = againVoice();
    if (voice && app_.sound().playIfFree(*voice))
        setCaption(randomCtl::kLetter, letterOf(targetLetter_, true));
}

void TypingTest::onKey(int ch) {
    accent_ = accentOrNoSetting(app_);
    const int n = letterNumber(ch);
    if (n != 0 && n == targetLetter_) {
        // Right only when its recording starts; a refused one ends as a wrong key.
        const auto voice = askVoice();
        if (voice && app_.sound().playIfFree(*voice)) {
            setCaption(randomCtl::kLetter, letterOf(n, row_.upper));
            setShown(randomCtl::kHelpLine, false);
            timer(randomCtl::kTimer).setEnabled(true);
            return;
        }
    }
    if (ch == kEsc) return leave();
    if (ch == '!') return setFriends(true);
    if (ch == '^') return setFriends(false);
    if (ch == '+') return switchCase();
    if (ch == '-') {
        if (const auto voice = dashVoice()) {
            app_.sound().playIfFree(*voice);
            return;
        }
    }
    if (ch == '*') return showHelp();
    // Only wrong keys advance the count: they play the 13 voices in turn.
    ++wrongKeyCount_;
    app_.sound().playBlockingIfFree(wrongKeySound(wrongKeyCount_));
    if (wrongKeyCount_ == kWrongKeySoundCount) wrongKeyCount_ = 0;
}

void TypingTest::onTick(const QString&) {
    // The praise order moves on even while the praise voices are off.
    praiseIndex_ = std::int16_t(nextPraiseIndex(praiseIndex_));
    if (friendsOff_ != 1) app_.sound().playWhenFree(praiseSound(praiseIndex_));
    app_.busyWait(kPause);
    timer(randomCtl::kTimer).setEnabled(false);
    nextStep();
}

void TypingTest::setFriends(bool off) {
    friendsOff_ = off ? 1 : 0;
    app_.sound().playWhenFree(off ? kFriendsOff : kFriendsOn);
    app_.busyWait(kPause);
    rePrompt();
}

void TypingTest::switchCase() {
    app_.sound().playNow(QString::fromLatin1(row_.switchVoice));
    app_.busyWait(kPause);
    app_.switchScreen(*this, row_.otherCase);
}

void TypingTest::leave() {
    app_.leaveActivity(*this, "frmABC");
}

void TypingTest::showHelp() {
    setShown(randomCtl::kHelpLine, true);
    rePrompt();
}

void TypingTest::onClick(const QString& label) {
    if (label == randomCtl::kHelpArea) return showHelp();
    if (label == randomCtl::kAgain) {
        accent_ = accentOrNoSetting(app_);
        if (const auto voice = againVoice()) app_.sound().playIfFree(*voice);
        return;
    }
    if (label == randomCtl::kCaseSwitch) return switchCase();
    if (label == randomCtl::kExit) return leave();
    if (label == randomCtl::kFriendsOn) return setFriends(false);
    if (label == randomCtl::kFriendsOff) return setFriends(true);
}

}  // namespace bs
