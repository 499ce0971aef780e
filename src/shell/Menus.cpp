/*
 * Runs the main menu, the ABC 123 menu and the award screen. On each menu, keys and clicks both go
 * through act, which opens a child above the resident menu with openChild, hands over to another
 * program, or quits. The main menu's load step first decides whether another edition's program
 * takes over. It then clears the leftovers of earlier writes, and runs the first-run setup when
 * the second word database is missing. The award screen plays its fanfare, waits six seconds and
 * returns to the ABC menu.
 */
#include "shell/Menus.h"

#include <array>

#include "layouts/MenuDesigns.h"
#include "shell/App.h"
#include "shell/StartUp.h"

namespace bs {

namespace {
// Matches a letter key in either case: upper is an uppercase letter, and adding 'a' - 'A' gives
// its lowercase twin, so 'R' matches both 82 and 114.
bool isKey(int ch, char upper) {
    return ch == upper || ch == upper + ('a' - 'A');
}
}  // namespace

// ---- main menu -------------------------------------------------------------------------

FrmMain::FrmMain(App& app) : Screen(app, mainMenuDesign()) {}

// The hand-over decision is made first, and a failed hand-over returns here so the menu loads as
// usual. The setup runs only while the second word database file is absent, and the current folder
// is set to the drive root last.
void FrmMain::onLoad() {
    Platform& p = app_.platform();
    const HandOverDecision d = editionHandOver(app_.edition(), p.screenSize());
    if (d.action == HandOverAction::Start)
        app_.handOver(editionInfo(d.target).mainFile);  // ends unless it fails
    if (d.action == HandOverAction::Notice) setShown(mainMenuCtl::kResolutionNotice, true);
    app_.endOnUnload = -1;
    removeWriteLeftovers(app_);
    if (!app_.words().exists(wordfile::kDatabase2)) firstRunSetup(app_);
    p.setCurrentFolder(p.drive().root());
}

// With no key shared, one press reaches act at most once; for example 'q' or 'Q' reaches
// act(kQuit).
void FrmMain::onKey(int ch) {
    // Every comparison is made, in this order; no two items share a key.
    static const std::array<std::pair<char, QString>, 7> kKeys{{{'A', mainMenuCtl::kAbc},
                                                                {'C', mainMenuCtl::kCreate},
                                                                {'R', mainMenuCtl::kRead},
                                                                {'S', mainMenuCtl::kSpell},
                                                                {'W', mainMenuCtl::kWords},
                                                                {'H', mainMenuCtl::kHelp},
                                                                {'Q', mainMenuCtl::kQuit}}};
    for (const auto& [key, item] : kKeys)
        if (isKey(ch, key)) act(item);
}

void FrmMain::onClick(const QString& label) {
    // The resolution notice ends the program itself. It hides and unloads the menu by code, then
    // unloads the help and spell screens if they are loaded, and then ends.
    if (label == mainMenuCtl::kResolutionNotice) {
        hide();
        app_.unloadByCode(*this);
        for (const char* name : {"frmHelp", "frmSpell"})
            if (Screen* s = app_.find(name); s && s->isLoaded()) app_.unloadByCode(*s);
        app_.platform().endProgram();
    }
    act(label);
}

// Each test is independent, so an item matching none of these does nothing. Children open with
// openChild, which keeps this menu loaded but hidden.
void FrmMain::act(const QString& item) {
    if (item == mainMenuCtl::kAbc) app_.openChild(*this, "frmABC");
    if (item == mainMenuCtl::kWords) app_.openChild(*this, "frmWordsDatbase");
    if (item == mainMenuCtl::kRead) app_.handOver(editionInfo(app_.edition()).readerFile);
    if (item == mainMenuCtl::kSpell) app_.openChild(*this, "frmSpellDatBase");
    if (item == mainMenuCtl::kCreate) app_.openChild(*this, "frmSpell1DatBase");
    if (item == mainMenuCtl::kHelp) app_.openChild(*this, "frmHelp");
    if (item == mainMenuCtl::kQuit) app_.quit();
}

// ---- ABC 123 menu ----------------------------------------------------------------------

FrmABC::FrmABC(App& app) : Screen(app, abcMenuDesign()) {}

void FrmABC::onKey(int ch) {
    const bool small = app_.edition() == Edition::E800;
    // Test order R, E, Esc, A, P, S, N, C. The 800x600 edition leaves by Q, not E.
    if (isKey(ch, 'R')) act(abcMenuCtl::kRandomLetters);
    if (isKey(ch, small ? 'Q' : 'E')) act(abcMenuCtl::kExit);
    // 27 is Escape, which leaves the menu in every edition as well as the exit letter.
    if (ch == 27) act(abcMenuCtl::kExit);
    if (isKey(ch, 'A')) act(abcMenuCtl::kAlphabet);
    if (isKey(ch, 'P')) act(abcMenuCtl::kPlayAlphabet);
    if (isKey(ch, 'S')) act(abcMenuCtl::kSingAlphabet);
    if (isKey(ch, 'N')) act(abcMenuCtl::kNumbers);
    if (isKey(ch, 'C')) act(abcMenuCtl::kCounting);
}

void FrmABC::onClick(const QString& label) {
    act(label);
}

void FrmABC::act(const QString& item) {
    if (!isLoaded()) return;  // an earlier action of the same key left the screen
    if (item == abcMenuCtl::kRandomLetters) app_.openChild(*this, "frmABCrsuc");
    if (item == abcMenuCtl::kAlphabet) app_.openChild(*this, "frmABCabcu");
    if (item == abcMenuCtl::kPlayAlphabet) app_.openChild(*this, "frmABCabcmU");
    if (item == abcMenuCtl::kSingAlphabet) app_.openChild(*this, "frmABCabcsU");
    if (item == abcMenuCtl::kNumbers) app_.openChild(*this, "frmABCnum");
    if (item == abcMenuCtl::kCounting) app_.openChild(*this, "frmABCcount");
    // Exit goes through switchScreen rather than openChild, so the ABC menu is hidden and unloaded
    // instead of kept.
    if (item == abcMenuCtl::kExit) app_.switchScreen(*this, "frmMain");
}

// ---- award -----------------------------------------------------------------------------

FrmAward::FrmAward(App& app) : Screen(app, awardDesign()) {}

// Any timer tick runs the whole award. playIfFree starts the fanfare only when the sound channel
// is free. busyWait then blocks six seconds handling no events, and the switch unloads the award
// screen.
void FrmAward::onTick(const QString&) {
    app_.sound().playIfFree(QStringLiteral("c:\\twdemo\\gf\\award.wav"));
    app_.busyWait(6);
    app_.switchScreen(*this, "frmABC");
}

// A run-time error while the award is loaded sends the child to the main menu; once the screen is
// unloaded, the error is ignored.
void FrmAward::onRunTimeError(const RunTimeError&) {
    if (!isLoaded()) return;
    app_.switchScreen(*this, "frmMain");
}

}  // namespace bs
