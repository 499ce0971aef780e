// The main program: its screens, start screen and quit order.
#include "alphabet/AutoAlphabet.h"
#include "alphabet/LetterBoard.h"
#include "letters/Counting.h"
#include "letters/NumbersGame.h"
#include "letters/RandomLetters.h"
#include "letters/RandomLettersShow.h"
#include "letters/TypingTest.h"
#include "shell/App.h"
#include "shell/Help.h"
#include "shell/Menus.h"
#include "words/CreateWords.h"
#include "words/Spell.h"
#include "words/WordScreens.h"

namespace bs {

namespace {

// Registers each screen of the main program with the app. RandomLetters, LetterShow and TypingTest
// are each added twice, once with an upper-case setting and once with a lower-case one. Letter
// boards, auto alphabets and word screens are added as groups by their own helpers.
void addMainProgramScreens(App& app) {
    app.add<FrmMain>();
    app.add<FrmABC>();
    app.add<FrmAward>();
    app.add<FrmHelp>();
    app.add<FrmABCnum>();
    app.add<FrmABCnumA>();
    app.add<FrmABCcount>();
    app.add<RandomLetters>(randomLetters::kUpper);
    app.add<RandomLetters>(randomLetters::kLower);
    app.add<LetterShow>(letterShow::kUpper);
    app.add<LetterShow>(letterShow::kLower);
    app.add<TypingTest>(typingTest::kUpper);
    app.add<TypingTest>(typingTest::kLower);
    addLetterBoards(app);
    addAutoAlphabets(app);
    addWordScreens(app);
    app.add<FrmSpell>();
    app.add<CreateWords>();
}

}  // namespace

// A function-local static, so it is built on the first call and the same object is returned from
// then on. Its fields are the program's name, its caption, the function that adds its screens, the
// start screen "frmMain", and a list of five screen names.
const Program& mainProgram() {
    static const Program program{
        QStringLiteral("main"),
        QStringLiteral("Brainsprout v2.19"),
        addMainProgramScreens,
        QStringLiteral("frmMain"),
        {"frmMain", "frmABC", "frmHelp", "frmWords", "frmSpell"},
    };
    return program;
}

}  // namespace bs
