/*
 * Builds the design of the create-words window. Everything is placed in 1280x1024 twips, and the
 * smaller editions scale the places. createStages gives each file stage's control names, and both
 * the label loop and addChooser read them. As a result the Image, Sound and Video stages put their
 * headings, lists, template buttons, hints and Continue labels in shared places, and the stages
 * differ only in which of them are visible. Of the three file stages, only the Image stage's
 * heading, hint, templates and lists start visible; the Create-stage prompt and notices start
 * hidden. paintCreate draws the title bands and a black preview area under the controls.
 */
#include "layouts/CreateDesign.h"

#include <cmath>

#include "layouts/Painter.h"

namespace bs {

namespace {

using namespace createCtl;

// The smaller windows carry the same captions in type scaled with the window.

const Twips kStagePlace{8280, 3840, 1695, 375};
// Each search heading spans tops 4320 to 4695, and addChooser's drive list starts at 4680, so
// heading and list overlap by 15 twips, one pixel.
const Twips kSearchPlace{3240, 4320, 3135, 375};
const Twips kHintPlace{6600, 8760, 5295, 375};
const Twips kContinuePlace{9360, 8280, 1215, 375};
// The player and its black cover use kPreview, which is 15 twips wider and 30 taller than
// kImagePlace, where the bordered picture box lies. The cover therefore spans the picture box's
// area as well.
const Twips kPreview{6840, 4320, 4815, 3495};
const Twips kImagePlace{6840, 4320, 4800, 3465};
// There is one top per template slot, each 360 apart, starting one row below the Template heading
// at 4320. createDesign indexes this array by template number, so a stage holds at most four
// templates; only the video stage uses the fourth slot.
constexpr int kTemplateTops[] = {4680, 5040, 5400, 5760};

LabelDef stageLabel(const QString& name, const QString& caption, bool visible) {
    // The 800x600 label is too low for the scaled type: a size that fits its line.
    PerEdition<FontDef> f = scaledFont("Arial", 12, true);
    // scaledFont would give 7.25 here (12 x 0.6 = 7.2, quarter-rounded); 6.5 replaces it, while
    // big 12 and mid 9.25 stay scaled.
    f.small = FontDef{"Arial", 6.5, true};
    return bordered(withFore(textLabel(name, kStagePlace, {caption}, f, kBlack, visible), kRed));
}

// The heading of a stage's file chooser, in light orange with a tooltip. Its 11.25 points scale to
// 8.75 and 6.75 in the smaller editions.
LabelDef search(const QString& name, const QString& caption, const QString& tip, bool visible) {
    return withTip(textLabel(name, kSearchPlace, {caption}, scaledFont("Arial", 11.25, true),
                             kLightOrange, visible),
                   tip);
}

// Yellow text on dark orange at the shared hint place. The caption may differ per edition, as
// textjpg's does.
LabelDef hint(const QString& name, PerEdition<QString> caption, bool visible) {
    return withFore(textLabel(name, kHintPlace, std::move(caption), scaledFont("Arial", 9.75),
                              kDarkOrange, visible),
                    kYellow);
}

// All three Continue labels share kContinuePlace and start hidden, so whichever of them is shown
// decides which stage it belongs to.
LabelDef continueButton(const QString& name, const QString& tip) {
    return withTip(textLabel(name, kContinuePlace, {"  Continue"}, scaledFont("Arial", 9.75, true),
                             kLightGreen, false),
                   tip);
}

// Starts hidden. Each button gets its own place because the four lie side by side in one row at
// top 7920.
LabelDef previewButton(const QString& name, const Twips& place, const QString& caption,
                       quint32 back) {
    return textLabel(name, place, {caption}, scaledFont("Arial", 8.25, true), back, false);
}

// The three file lists of a stage, one over the other; every stage's lie in the same place.
void addChooser(ScreenDesign& d, const CreateStage& s, bool visible) {
    const auto f = scaledFont("Arial", 11.25);
    // Each list starts where the one above ends: drive at 4680 (360 tall), folder at 5040 (1440),
    // files at 6480 (2640), reaching 9120, just above the free-space label at 9240.
    for (const auto& [name, place] : {std::pair{s.drive, Twips{3240, 4680, 3135, 360}},
                                      {s.folder, {3240, 5040, 3135, 1440}},
                                      {s.files, {3240, 6480, 3135, 2640}}}) {
        ListBoxDef l;
        l.name = name;
        l.place = {place};
        l.font = f;
        // The one-line drive list keeps its line clear of its edges in every edition.
        if (name == s.drive) l.font = {f.big, FontDef{"Arial", 8.25}, FontDef{"Arial", 6}};
        l.visible = visible;
        d.lists.push_back(l);
    }
}

// Text height follows each band's rectangle: 60% of the name band's height and 50% of the white
// CREATE WORDS band's.
void paintCreate(BgPainter& bp) {
    bp.ground();
    bp.cornerBlocks("ABCD", 120, 120, 40, 40);
    const QRect name = bp.big({3600, 240, 11910, 1200});
    bp.text(name, "Brainsprout", bp.fontForHeight(int(name.height() * 0.6)), Qt::white);
    const QRect band = bp.big({3240, 1560, 11535, 1080});
    bp.p.fillRect(band, Qt::white);
    bp.text(band, "CREATE WORDS", bp.fontForHeight(int(band.height() * 0.5)), kBandRed);
    // The preview's picture at design: all black.
    bp.p.fillRect(toPixels(placeFor({kImagePlace}, bp.edition)), Qt::black);
}

}  // namespace

// A static local, built once on first call; the reference stays valid for the rest of the program.
// Each entry follows CreateStage's field order. The last number of each template is its choice
// value: 12 for each stage's girl sample, then 1, 2 and, for video only, 3.
const std::array<CreateStage, 3>& createStages() {
    static const std::array<CreateStage, 3> stages{{
        {"stagepicture",
         "searchjpg",
         "Drive1",
         "Dir1",
         "File1",
         "*.jpg;*.bmp;*.gif",
         "textjpg",
         "Continue",
         "Startup",
         {{"samplepicture", "   Sample Picture - girl.jpg", "sample.jpg", 12},
          {"SampleWordPic", " Sample picture for a WORD ", "word.jpg", 1},
          {"SampleNamePic", " Sample picture for a NAME  ", "name.jpg", 2}}},
        {"stagesound",
         "searchwav",
         "Drive2",
         "Dir2",
         "File2",
         "*.wav",
         "textwav",
         "Continue2",
         "dir2",
         {{"samplesound", "    Sample Sound - girl.wav", "sample.wav", 12},
          {"SampleWordSound", "           No Sound pop", "pop.wav", 1},
          {"SampleNameSound", "             Harp Sound", "harp.wav", 2}}},
        {"stagevideo",
         "searchavi",
         "Drive3",
         "Dir3",
         "File3",
         "*.avi;*.mpg",
         "textavi",
         "Continue3",
         "dir3",
         {{"samplevideo", "     Sample Video - girl.avi", "sample.avi", 12},
          {"SampleWellDoneVideo", "   Sample Well Done Video ", "WellDone.avi", 1},
          {"SampleVeryGoodVideo", "   Sample Very Good Video ", "VeryGood.avi", 2},
          {"SampleNoVideo", "              No Video", "NoVideo.avi", 3}}},
    }};
    return stages;
}

// Labels are pushed in a fixed order. ScreenDesign::label returns the first label with a name, so
// a duplicate name later in the vector would never be found.
ScreenDesign createDesign() {
    ScreenDesign d;
    d.name = "frmnamespell";
    const auto& stages = createStages();

    PictureDef image;
    image.name = kImage;
    image.place = {kImagePlace};
    image.border = true;
    // With clickable false, clicks on the preview picture are not passed to the screen.
    image.clickable = false;
    d.pictures = {image};

    // Exit, Help, status and free-space start visible; status and free-space have empty captions
    // at design. Help's smallest-edition caption drops one leading blank.
    d.labels = {
        bordered(textLabel(kExit, {3240, 3480, 975, 495}, {"  Exit"}, scaledFont("Arial", 14.25),
                           kYellow)),
        bordered(textLabel(kHelp, {13560, 3360, 1095, 495}, {"   Help", "   Help", "  Help"},
                           scaledFont("Arial", 14.25), kLightGreen)),
        // Bold 9.75 point: the longest status still fits its one line.
        bordered(textLabel(kStatus, {6600, 2880, 5175, 375}, {""}, scaledFont("Arial", 9.75, true),
                           kLightYellow)),
        bordered(textLabel(kFreeSpace, {3240, 9240, 3135, 375}, {""}, scaledFont("Arial", 9.75),
                           kLightOrange)),
        stageLabel(kStagePicture, blanks(7) + "Image", true),
        stageLabel(kStageSound, blanks(6) + "Sound", false),
        stageLabel(kStageVideo, blanks(8) + "Video", false),
        stageLabel(kStageSpell, blanks(8) + "Spell", false),
        stageLabel(kStageCreate, blanks(7) + "Create", false),
        search("searchjpg", "(1) Add an IMAGE for word.",
               "Search for a jpg, bmp or gif image suitable for your Word", true),
        search("searchwav", "(2) Add the WAV sound file.",
               "Search for a wav sound file for the word ", false),
        search("searchavi", "(3) Add a short VIDEO clip.",
               "Search for a short avi or mpg Video Clip for word.", false),
        textLabel(kTemplateHead, {12120, 4320, 2655, 375},
                  {blanks(13) + "Template", blanks(15) + "Template", blanks(14) + "Template"},
                  scaledFont("Arial", 11.25, true), kLightOrange),
    };
    // Stage i's template t lies at kTemplateTops[t], so the three stages share the same slots and
    // only stage 0's buttons start visible. For example, SampleNoVideo, the video stage's template
    // 3, lies at top 5760.
    for (size_t i = 0; i < stages.size(); ++i) {
        const auto& tpls = stages[i].templates;
        for (size_t t = 0; t < tpls.size(); ++t)
            d.labels.push_back(bordered(
                textLabel(tpls[t].button, {12120, kTemplateTops[t], 2655, 375}, {tpls[t].caption},
                          scaledFont("Arial", 9.75), kLightGrey, i == 0)));
    }
    // Only the 1024x768 edition's caption asks for 480x360; the 1280 and 800 editions ask for
    // 320x240.
    d.labels.push_back(
        hint("textjpg",
             {"(1) Add your own 320x240 Image file or Click Template.",
              QStringLiteral("(1) Add your own 480x360 Image file or Click Template."),
              QStringLiteral("(1) Add your own 320x240 Image file or Click Template.")},
             true));
    d.labels.push_back(
        hint("textwav", {"(2) Add your own WAV sound file for word or Click Template"}, false));
    // Same per-edition sizes as textjpg.
    d.labels.push_back(
        hint("textavi",
             {"(3)  Add your own 320x240 VIDEO clip or Click Template    ",
              QStringLiteral("(3)  Add your own 480x360 VIDEO clip or Click Template    "),
              QStringLiteral("(3)  Add your own 320x240 VIDEO clip or Click Template    ")},
             false));
    // A hidden black label over the whole preview area, at the same place as the player.
    d.labels.push_back(
        textLabel(kHidePlayer, kPreview, {""}, scaledFont("Arial", 8.25), kBlack, false));
    // Row at top 7920: View picture at 6840, Play Sound at 8160, Stop Play at 9360 and Play Video
    // at 10560. Stop Play alone is light orange.
    d.labels.push_back(
        previewButton(kViewPicture, {6840, 7920, 1215, 255}, " View picture", kLightMagenta));
    d.labels.push_back(
        previewButton(kPlaySound, {8160, 7920, 1095, 255}, "  Play Sound ", kLightMagenta));
    d.labels.push_back(
        previewButton(kPlayVideo, {10560, 7920, 1095, 255}, " Play Video", kLightMagenta));
    d.labels.push_back(
        previewButton(kStopPlay, {9360, 7920, 1095, 255}, "   Stop Play", kLightOrange));
    d.labels.push_back(continueButton(
        "Continue", "Choose a different picture for your word or click Continue for next Stage"));
    d.labels.push_back(continueButton(
        "Continue2",
        "Choose a different WAV sound file for your word or click Continue for next Stage"));
    d.labels.push_back(continueButton(
        "Continue3", "Choose a different Video for your word or click Continue for next Stage"));
    // Cancel sits in the same row as the Continue place (top 8280), to its left.
    d.labels.push_back(textLabel(kCancel, {7800, 8280, 1455, 375}, {blanks(6) + "Cancel"},
                                 scaledFont("Arial", 9.75, true), kRed, false));
    // Above the word box at 9120. The BAD WORD label added later has the same left, top and width
    // but is 855 tall, so it covers the word box as well.
    d.labels.push_back(textLabel(kEnterName, {7680, 8760, 3015, 375},
                                 {blanks(6) + "Type in WORD to spell "},
                                 scaledFont("Arial Narrow", 11.25), kOrange, false));

    // The Create stage: the prompt, and the notices that lie over it.
    d.labels.push_back(withFore(bordered(textLabel(kPrompt, {7440, 9600, 3495, 855},
                                                   {"To Create, click YES and wait to complete"},
                                                   scaledFont("Arial", 9), kDarkOrange, false)),
                                kWhite));
    // YES at left 8160 and NO at 9480, both at top 9960, inside the prompt box that spans tops
    // 9600 to 10455. Both are yellow on black, bold 13.5, with autoSize set.
    for (const auto& [name, left, caption] :
         {std::tuple{kYes, 8160, "YES"}, std::tuple{kNo, 9480, "NO"}}) {
        LabelDef yn =
            withFore(bordered(textLabel(name, {left, 9960, 615, 405}, {caption},
                                        scaledFont("MS Sans Serif", 13.5, true), kBlack, false)),
                     kYellow);
        yn.autoSize = true;
        d.labels.push_back(yn);
    }
    // The blank runs of 11 and 13 put each of the three sentences on a line of its own.
    d.labels.push_back(bordered(
        textLabel(kBadName, {7680, 8760, 3015, 855},
                  {blanks(6) + "BAD WORD or LENGTH" + blanks(11) + "Only 2 to 12 letters allowed." +
                   blanks(13) + "click here to try again"},
                  scaledFont("Arial", 9.75), kRed, false)));
    // kExists and kNoRoom share the place 7200, 9600, 3975x975. The Retype, Exit and Replace
    // labels at top 9960 (lefts 7320, 8400 and 9480) lie inside it. kExists' caption is empty at
    // design.
    d.labels.push_back(bordered(textLabel(kExists, {7200, 9600, 3975, 975}, {""},
                                          scaledFont("Arial", 12, true), kLightOrange, false)));
    d.labels.push_back(textLabel(kExistsExit, {8400, 9960, 975, 495}, {blanks(4) + "Exit"},
                                 scaledFont("Arial", 9.75, true), kRed, false));
    // The leading blanks differ per edition (10, 5 and 7), so Replace starts at a different point
    // of its line in each window.
    d.labels.push_back(
        withTip(textLabel(kReplace, {9480, 9960, 1575, 495},
                          {blanks(10) + "Replace ", blanks(5) + "Replace ", blanks(7) + "Replace"},
                          scaledFont("Arial", 9, true), kLightGreen, false),
                "Replaces old video and sound with this new one"));
    d.labels.push_back(withTip(textLabel(kExistsRetype, {7320, 9960, 975, 495}, {"  Retype"},
                                         scaledFont("Arial", 9.75, true), kLightGrey, false),
                               "Clear and retype a new word"));
    // Only the 1024x768 edition says "This DATABASE" and uses runs of 15 and 9 blanks to keep the
    // same line breaks.
    d.labels.push_back(withFore(
        bordered(textLabel(
            kNoRoom, {7200, 9600, 3975, 975},
            {"    WORD DATABASE  IS FULL" + blanks(10) + "Delete some words in spelling" +
                 blanks(9) + "area.  Click here to Exit ",
             blanks(7) + "This DATABASE  IS FULL" + blanks(15) + "Delete some words in Spelling" +
                 blanks(9) + "area.  Click here to Exit ",
             "    WORD DATABASE  IS FULL" + blanks(10) + "Delete some words in spelling" +
                 blanks(9) + "area.  Click here to Exit "},
            scaledFont("Arial", 12, true), kBlack, false)),
        kYellow));

    // All three stages' lists go to the same places; only the Image stage's start visible.
    for (size_t i = 0; i < stages.size(); ++i) addChooser(d, stages[i], i == 0);

    TextBoxDef word;
    word.name = kWordBox;
    word.place = {{7680, 9120, 3015, 435}};
    word.font = scaledFont("MS Sans Serif", 12, true);
    word.visible = false;
    // maxLength keeps its default of 0, so the box sets no length limit; the 2-to-12 letter rule
    // appears only in the BAD WORD caption.
    d.textBoxes = {word};

    // Create and Retype share top 9720. Retype at left 7680 lines up with the word box's left
    // edge.
    for (const auto& [name, left, caption] :
         {std::tuple{kCreate, 9360, " Create  "}, std::tuple{kRetype, 7680, "Retype"}}) {
        ButtonDef b;
        b.name = name;
        b.place = {{left, 9720, 1335, 375}};
        b.caption = {caption};
        b.font = scaledFont("MS Sans Serif", 12);
        b.visible = false;
        d.buttons.push_back(b);
    }

    // MediaDef defaults to hidden, so the player starts hidden.
    MediaDef player;
    player.name = kPlayer;
    player.place = {kPreview};
    d.players = {player};
    // The black cover lies over the player until a clip is chosen.
    d.inFront = {kHidePlayer};

    d.background = paintCreate;
    return d;
}

}  // namespace bs
