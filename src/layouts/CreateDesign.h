#pragma once
// Design of the create-words wizard: one window whose stages (Image, Sound, Video, Spell,
// Create) show and hide their controls in the same places. The names of its controls are
// given once here; the design tables and the screen both use them.

#include <array>

#include "layouts/Design.h"

namespace bs {

namespace createCtl {
// Always there.
inline const QString kExit = QStringLiteral("Label1");
inline const QString kHelp = QStringLiteral("Read");
inline const QString kStatus = QStringLiteral("Label3w");
inline const QString kFreeSpace = QStringLiteral("Label3");
// The stage label: one of five in the same place.
inline const QString kStagePicture = QStringLiteral("stagepicture");
inline const QString kStageSound = QStringLiteral("stagesound");
inline const QString kStageVideo = QStringLiteral("stagevideo");
inline const QString kStageSpell = QStringLiteral("stagespell");
inline const QString kStageCreate = QStringLiteral("stagecreate");
inline const QString kTemplateHead = QStringLiteral("Label2");
// The preview area.
inline const QString kImage = QStringLiteral("Image1");
inline const QString kPlayer = QStringLiteral("MediaPlayer1");
inline const QString kHidePlayer = QStringLiteral("hideplayer");
inline const QString kViewPicture = QStringLiteral("imagetest");
inline const QString kPlaySound = QStringLiteral("soundtest");
inline const QString kPlayVideo = QStringLiteral("videotest");
inline const QString kStopPlay = QStringLiteral("videostop");
inline const QString kCancel = QStringLiteral("closeagain");
// The Spell stage.
inline const QString kEnterName = QStringLiteral("entername");
inline const QString kWordBox = QStringLiteral("Text1");
inline const QString kCreate = QStringLiteral("Command1");
inline const QString kRetype = QStringLiteral("Reset");
// The Create stage.
inline const QString kPrompt = QStringLiteral("Wordel");
inline const QString kYes = QStringLiteral("Wordelyes");
inline const QString kNo = QStringLiteral("Wordelno");
inline const QString kBadName = QStringLiteral("badname");
inline const QString kExists = QStringLiteral("wordexists");
inline const QString kExistsExit = QStringLiteral("wordexit");
inline const QString kReplace = QStringLiteral("wordinstall");
inline const QString kExistsRetype = QStringLiteral("Wordretype");
inline const QString kNoRoom = QStringLiteral("Noroom");
}  // namespace createCtl

// One supplied template of a file stage: its button, its caption, its file in
// "c:\twdemo\wd" and the choice value it stands for.
struct CreateTemplate {
    const char* button;
    const char* caption;
    const char* file;
    int choice;
};

// One of the three file stages (Image, Sound, Video) with its controls and data.
struct CreateStage {
    const char* stageLabel;  // its stage label
    const char* search;      // heading of its file chooser
    const char* drive;       // drive, folder and file lists
    const char* folder;
    const char* files;
    const char* patterns;  // the file list's name patterns once its folder has changed
    const char* hint;      // the line that asks for a choice
    const char* next;      // its Continue
    const char* setting;   // section of the settings store that remembers its folder
    std::vector<CreateTemplate> templates;
};

const std::array<CreateStage, 3>& createStages();

// The settings store's application for the remembered folders, the same in every edition.
inline const QString kCreateSettingsApp = QStringLiteral("0brsprout1280share214");
inline const QString kCreateSettingsKey = QStringLiteral("Path");

ScreenDesign createDesign();

}  // namespace bs
