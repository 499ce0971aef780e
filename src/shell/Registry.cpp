/*
 * Adds the main program's three screens to the app, then the letter boards and automatic
 * alphabets.
 */
#include "alphabet/AutoAlphabet.h"
#include "alphabet/LetterBoard.h"
#include "shell/App.h"
#include "shell/Menus.h"

namespace bs {

void addMainProgramScreens(App& app) {
    app.add<FrmMain>();
    app.add<FrmABC>();
    app.add<FrmAward>();
    addLetterBoards(app);
    addAutoAlphabets(app);
}

}  // namespace bs
