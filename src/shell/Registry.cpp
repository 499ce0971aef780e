#include "letters/Counting.h"
#include "letters/NumbersGame.h"
#include "shell/App.h"
#include "shell/Help.h"
#include "shell/Menus.h"

namespace bs {

void addMainProgramScreens(App& app) {
    app.add<FrmMain>();
    app.add<FrmABC>();
    app.add<FrmAward>();
    app.add<FrmHelp>();
    app.add<FrmABCnum>();
    app.add<FrmABCnumA>();
    app.add<FrmABCcount>();
}

}  // namespace bs
