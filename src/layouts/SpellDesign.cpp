/*
 * Builds the design of the spelling screen. labels() returns every label definition, the overlays,
 * notices and delete prompt, in one list. In that list each level indicator, inactive copy and
 * overlay comes after the control it lies over. paintSpellPicture paints the background: the
 * keyboard-style buttons under the hot areas and the black frame around the picture and player
 * places. spellDesign joins these with the picture, the Noword text box, the player and the four
 * timers. The spellCtl name helpers build the level control names, and both labels() and
 * untippedControls use them, so the names always match.
 */
#include "layouts/SpellDesign.h"

#include "layouts/Painter.h"

namespace bs {

namespace spellCtl {

namespace {
// Level 0 becomes "all" and any other level its decimal digits, so 10 gives "10", not a single
// character.
QString levelName(int level) {
    return level == 0 ? QStringLiteral("all") : QString::number(level);
}
}  // namespace

// Each level's four control names share this stem: levelButton(3) is "Level3", its indicator
// "Level3on", its copies "Level3dummy" and "Level3ondummy".
QString levelButton(int level) {
    return QStringLiteral("Level") + levelName(level);
}
QString levelIndicator(int level) {
    return levelButton(level) + QStringLiteral("on");
}
QString levelGreyCopy(int level) {
    return levelButton(level) + QStringLiteral("dummy");
}
QString levelGreenCopy(int level) {
    return levelButton(level) + QStringLiteral("ondummy");
}

}  // namespace spellCtl

namespace {

using namespace spellCtl;

// The tooltip shared by every inactive copy, both in the setting row and in the level row.
const QString kNotAvailable = QStringLiteral("Currently Not Available.");

// The smaller editions' boxes are smaller; so are their letters.
const PerEdition<FontDef> kRowFont{{"MS Sans Serif", 8.25, true},
                                   FontDef{"MS Sans Serif", 6.75, true},
                                   FontDef{"MS Sans Serif", 5.25, true}};
// The notices' runs of blanks break them into two lines: the smallest edition's letters are
// just large enough for its shorter runs to reach the edge.
const PerEdition<FontDef> kNoticeFont{{"MS Sans Serif", 9.75, true},
                                      FontDef{"MS Sans Serif", 8.25, true},
                                      FontDef{"MS Sans Serif", 7.5, true}};
// The font of the Noword text box, which spellDesign builds outside the label list.
const PerEdition<FontDef> kNowordFont{{"MS Sans Serif", 9.75, true},
                                      FontDef{"MS Sans Serif", 8.25, true},
                                      FontDef{"MS Sans Serif", 6.75, true}};
const PerEdition<FontDef> kPromptFont{{"MS Sans Serif", 13.5, true},
                                      FontDef{"MS Sans Serif", 11.25, true},
                                      FontDef{"MS Sans Serif", 8.25, true}};

// The word's picture and its frame; the video plays over the same frame, a little taller.
const PerEdition<Twips> kPicturePlace{
    {5520, 3840, 8115, 6120}, Twips{4080, 3000, 6855, 5130}, Twips{3480, 2280, 4800, 3600}};
// In the two larger editions the player starts 120 or 240 twips higher and is taller than the
// picture; in the smallest edition the two places are equal. paintSpellPicture unites both places
// to size the black frame.
const PerEdition<Twips> kPlayerPlace{
    {5520, 3720, 8115, 6360}, Twips{4080, 2760, 6855, 5610}, Twips{3480, 2280, 4800, 3600}};
// kLineFont serves both the spelling line and the shown word (kHelp) under it, so the two use
// letters of the same size.
const PerEdition<Twips> kLinePlace{
    {5520, 11040, 8115, 1050}, Twips{4080, 9000, 6915, 930}, Twips{3240, 6000, 5175, 690}};
const PerEdition<FontDef> kLineFont{
    {"Arial", 42, true}, FontDef{"Arial", 36, true}, FontDef{"Arial", 26.25, true}};

// The hot areas over the painted buttons.
struct HotDef {
    // A reference to one of the spellCtl name constants, so the tables below hold no copies of the
    // names.
    const QString& name;
    Twips place;
    const char* tooltip;
};
// Hint and ShowWord are stacked one above the other: 720+615 and 1440+615. paintSpellPicture
// paints one Hint button and one Help button that split their united rectangle between them.
const std::array<HotDef, 8> kHotAreas{{
    {kLeave, {2040, 720, 1455, 1335}, "Return to Main Menu"},
    {kSayAgain, {3720, 720, 1455, 1335}, "Say the word again"},
    {kHint, {5400, 720, 1335, 615}, "Show me Next letter"},
    {kShowWord, {5280, 1440, 1455, 615}, "Show me the word"},
    {kPrevious, {12000, 720, 1455, 615}, "Goto Previous Word"},
    {kNext, {12000, 1320, 1455, 615}, "Goto Next Word"},
    {kChoose, {13680, 720, 1455, 1215}, "Choose a Word to Spell"},
    {kDelete, {15360, 720, 1455, 1215}, "Delete current Word"},
}};

// The overlays that lie over the hot areas while the screen spells by itself or a video
// plays; a click on one tells why the button does not answer.
const std::array<HotDef, 6> kOverlays{{
    {kHideQuit, {2040, 720, 1455, 1215}, "Please Wait for video to End before using this button"},
    {kHideAgain, {3720, 720, 1455, 1335}, "Not Available in Auto Mode."},
    {kHideHelp, {5280, 720, 1575, 1335}, "Not Available in Auto Mode."},
    {kHideLast, {12000, 720, 1455, 1215}, "Not Available in Auto Mode."},
    {kHideDelete, {15360, 720, 1455, 1215}, "Not Available in Auto Mode."},
    {kHideChoose, {13680, 720, 1455, 1335}, "Currently Not Available"},
}};

// The setting buttons: each shows the current state, its caption led by the key that
// switches to the other state.
struct SettingDef {
    const QString& name;
    const QString& copy;  // its inactive copy ("" for the automatic buttons)
    Twips place;
    PerEdition<QString> caption;
    const char* tooltip;
    bool visible;
};
// Each pair (video, case, friends) shares one place, and at most one member of a pair starts
// visible: Video ON and Upper Case are shown, and both friend buttons start hidden.
const std::array<SettingDef, 8> kSettings{{
    {kVideoOn,
     kVideoOnCopy,
     {7080, 1080, 1215, 375},
     {" { Video ON", QString("{ Video ON"), QString(" { Video ON")},
     "Video Player is ON",
     true},
    {kVideoOff,
     kVideoOffCopy,
     {7080, 1080, 1215, 375},
     {" } Video OFF", QString("} Video OFF"), QString(" } Video OFF")},
     "Video Player is OFF",
     false},
    {kUpper,
     kUpperCopy,
     {8400, 1080, 1335, 375},
     {" #Upper Case", QString("#Upper Case"), QString(" #Upper Case")},
     "Upper Case is ON",
     true},
    {kLower,
     kLowerCopy,
     {8400, 1080, 1335, 375},
     {" $Lower Case", QString("$Lower Case"), QString(" $Lower Case")},
     "Lower Case is ON",
     false},
    {kFriendsOn,
     kFriendsOnCopy,
     {9840, 1080, 735, 375},
     {" ^ ON", QString("^ ON"), QString("^ ON")},
     "Friend encouragement voice is ON",
     false},
    {kFriendsOff,
     kFriendsOffCopy,
     {9840, 1080, 735, 375},
     {" ! OFF", QString("! OFF"), QString("! OFF")},
     "Friend encouragement voice is OFF",
     false},
    {kAutoOne,
     QString(),
     {10680, 1080, 495, 375},
     {"( A1", QString("(A1"), QString("(1")},
     "Automatic Spelling 1 word is OFF",
     true},
    {kAutoAll,
     QString(),
     {11280, 1080, 495, 375},
     {":ALL", QString(":All"), QString(":A")},
     "Automatic Spelling ALL words is OFF",
     true},
}};

const Twips kLevelNamePlace{7320, 1560, 855, 375};

// ALL sits at 8160 and is 495 wide. The numbered levels start at 8640 for level 3 and step 360 to
// the right, so level 10 sits at 8640 + 360 × 7 = 11160. Each is 375 wide, so neighbours overlap
// by 15 twips, and ALL overlaps level 3 by 15 as well.
Twips levelPlace(int level) {
    if (level == 0) return {8160, 1560, 495, 375};
    return {8640 + 360 * (level - 3), 1560, 375, 375};
}

// A number from 3 to 9 gets one leading blank, as in " 7". Level 10 gets none, so the two digits
// fit the same 375-twip box. Only one caption is given for the numbered levels.
PerEdition<QString> levelCaption(int level) {
    if (level == 0) return {" ALL", QString(" All"), QString(" All")};
    return {level == 10 ? QStringLiteral("10") : QStringLiteral(" ") + QString::number(level)};
}

// The row's ends stand for ranges: level 3 also shows 2-letter words and level 10 also 10 to 12
// letters. The levels between them give their own count, as in "Show 5 Letter Words Only ".
QString levelTooltip(int level) {
    if (level == 0) return QStringLiteral("Show ALL Words ");
    if (level == 3) return QStringLiteral("Show 2-3 Letter Words Only ");
    if (level == 10) return QStringLiteral("Show 10-12 Letter Words Only ");
    return QStringLiteral("Show %1 Letter Words Only ").arg(level);
}

// Builds a bordered label with button-text letters. Callers change border, fore, clickable and
// align afterwards when a label needs otherwise.
LabelDef plainLabel(const QString& name, const PerEdition<Twips>& place,
                    const PerEdition<QString>& caption, const PerEdition<FontDef>& font,
                    quint32 back, bool visible) {
    LabelDef d = captionLabel(name, place, caption, font, kButtonText, back);
    d.border = true;
    d.visible = visible;
    return d;
}

// The tooltip table holds UTF-8 C strings, so the tip is converted here when the label is made.
LabelDef transparentArea(const HotDef& h) {
    LabelDef d = hotArea(h.name, h.place);
    d.tooltip = QString::fromUtf8(h.tooltip);
    return d;
}

// "VideoWait" and "VideoAuto": two lines made by runs of blanks.
PerEdition<QString> twoLines(const char* first, const char* second, std::array<int, 6> blanks,
                             const char* smallSecond = nullptr) {
    // The blanks come in pairs per edition: [0] and [1] for the largest, [2] and [3] for the
    // middle, [4] and [5] for the smallest. The first number of a pair leads the first line and
    // the second stands between the lines. smallSecond replaces the second line only in the
    // smallest edition.
    auto make = [&](int before, int between, const char* tail) {
        return QString(before, ' ') + QString::fromUtf8(first) + QString(between, ' ') +
               QString::fromUtf8(tail);
    };
    return {make(blanks[0], blanks[1], second), make(blanks[2], blanks[3], second),
            make(blanks[4], blanks[5], smallSecond ? smallSecond : second)};
}

std::vector<LabelDef> labels() {
    std::vector<LabelDef> out;

    // Title over the painted word SPELLING; its caption comes from the chosen database.
    LabelDef title = plainLabel(
        kTitle, {{7080, 480, 4695, 495}}, {QString()},
        {{"Arial", 18, true}, FontDef{"Arial", 14.25, true}, FontDef{"Arial", 11.25, true}}, kWhite,
        true);
    // The title is not a button: it has no border, black letters on white, and ignores clicks.
    title.border = false;
    title.fore = kBlack;
    title.clickable = false;
    out.push_back(title);

    LabelDef line = plainLabel(kLine, kLinePlace, {QString()}, kLineFont, kWindowBack, true);
    line.fore = kBlack;
    line.align = Align::Center;
    line.clickable = false;
    out.push_back(line);

    // The whole word under the line, grown to its caption from its left edge.
    LabelDef help = plainLabel(
        kHelp,
        {{9495, 12360, 1200, 1050}, Twips{7590, 10080, 960, 840}, Twips{5910, 6840, 750, 630}},
        {QString()}, kLineFont, kYellow, false);
    help.border = false;
    help.fore = kBlack;
    help.align = Align::Center;
    help.autoSize = true;
    help.clickable = false;
    out.push_back(help);

    // The hot areas come after the line and the shown word, and before the rows whose controls lie
    // in front of them.
    for (const HotDef& h : kHotAreas) out.push_back(transparentArea(h));

    // The level row: the name, the buttons and, in front of them, the indicators.
    LabelDef levelName = plainLabel(kLevelName, {kLevelNamePlace},
                                    {"  Level >", QString("  Level >"), QString("    Level >")},
                                    kRowFont, kLightOrange, true);
    levelName.clickable = false;
    out.push_back(levelName);
    // The ALL button starts hidden while its indicator starts visible, so the screen opens with
    // ALL chosen. Every numbered level shows its button and hides its indicator.
    for (int level : kLevels) {
        LabelDef b = plainLabel(levelButton(level), {levelPlace(level)}, levelCaption(level),
                                kRowFont, kButtonFace, level != 0);
        b.tooltip = levelTooltip(level);
        out.push_back(b);
    }
    for (int level : kLevels) {
        LabelDef on = plainLabel(levelIndicator(level), {levelPlace(level)}, levelCaption(level),
                                 kRowFont, kLightGreen, level == 0);
        on.tooltip = levelTooltip(level);
        out.push_back(on);
    }

    // The setting buttons and, at their places, their inactive copies.
    for (const SettingDef& s : kSettings) {
        LabelDef b = plainLabel(s.name, {s.place}, s.caption, kRowFont, kLightOrange, s.visible);
        b.tooltip = QString::fromUtf8(s.tooltip);
        out.push_back(b);
    }
    // Auto On spans 10680 to 11775. That covers both automatic buttons, A1 from 10680 to 11175 and
    // ALL from 11280 to 11775, so one green label stands over the pair while automatic spelling
    // runs.
    LabelDef autoOff = plainLabel(kAutoOff, {{10680, 1080, 1095, 375}},
                                  {" \"Auto On", QString("\"Auto On"), QString("\" On")}, kRowFont,
                                  kLightGreen, false);
    autoOff.tooltip = QStringLiteral("Automatic Spelling is ON");
    out.push_back(autoOff);
    for (const SettingDef& s : kSettings) {
        // The automatic buttons have an empty copy name and get no copy. Of the copies made, only
        // the two video copies start visible.
        if (s.copy.isEmpty()) continue;
        LabelDef c = plainLabel(s.copy, {s.place}, s.caption, kRowFont, kLightOrange,
                                s.copy == kVideoOnCopy || s.copy == kVideoOffCopy);
        c.tooltip = kNotAvailable;
        out.push_back(c);
    }
    // The level row's copies, grey over the buttons and green over the indicators.
    for (int level : kLevels) {
        // All grey and green level copies start hidden. untippedControls later names the green
        // ones for the smallest edition.
        LabelDef grey = plainLabel(levelGreyCopy(level), {levelPlace(level)}, levelCaption(level),
                                   kRowFont, kGrey, false);
        grey.tooltip = kNotAvailable;
        out.push_back(grey);
    }
    for (int level : kLevels) {
        LabelDef green = plainLabel(levelGreenCopy(level), {levelPlace(level)}, levelCaption(level),
                                    kRowFont, kLightGreen, false);
        green.tooltip = kNotAvailable;
        out.push_back(green);
    }

    // The overlays start hidden, so clicks reach the hot areas beneath them until the screen shows
    // them.
    for (const HotDef& h : kOverlays) {
        LabelDef d = transparentArea(h);
        d.visible = false;
        out.push_back(d);
    }

    // Both notices share one place and font. With the largest edition's counts, the wait notice is
    // 21 blanks, "Video is Playing", 33 blanks, then "Please wait for video to end".
    LabelDef wait = plainLabel(
        kVideoWait, {{7200, 2160, 4335, 615}},
        twoLines("Video is Playing", "Please wait for video to end", {21, 33, 23, 35, 14, 21}),
        kNoticeFont, kRed, false);
    wait.border = false;
    wait.fore = kDarkGrey;
    out.push_back(wait);
    // The smallest edition's second line is shortened to "AutOn" with 11 and 18 blanks, to fit its
    // smaller letters.
    LabelDef autoNotice =
        plainLabel(kVideoAuto, {{7200, 2160, 4335, 615}},
                   twoLines("Auto Spelling is ON", "Click on \"Auto On\" to STOP ",
                            {17, 32, 20, 34, 11, 18}, "Click on \"AutOn\" to STOP "),
                   kNoticeFont, kOrange, false);
    autoNotice.border = false;
    autoNotice.fore = kBlack;
    out.push_back(autoNotice);

    // The delete prompt, under the spelling line where the shown word stands.
    LabelDef prompt = plainLabel(
        kDeletePrompt,
        {{6840, 12360, 5175, 1095}, Twips{5466, 10080, 4137, 820}, Twips{4263, 6840, 3224, 634}},
        {QString()}, kPromptFont, kRed, false);
    prompt.fore = kWhite;
    out.push_back(prompt);
    // The YES and NO buttons give each edition its own place. YES has a single caption. NO's
    // caption leads with a blank only in the largest edition.
    for (const auto& [name, big, mid, small, caption] :
         {std::tuple{kDeleteYes, Twips{8640, 12840, 600, 360}, Twips{6904, 10440, 480, 300},
                     Twips{5384, 7120, 360, 240}, PerEdition<QString>{"YES"}},
          std::tuple{kDeleteNo, Twips{9840, 12840, 600, 360}, Twips{7863, 10440, 480, 300},
                     Twips{6131, 7120, 360, 240},
                     PerEdition<QString>{" NO", QString("NO"), QString("NO")}}}) {
        // The prompt's buttons are yellow on black and grow to their captions.
        LabelDef b = plainLabel(name, {big, mid, small}, caption, kPromptFont, kBlack, false);
        b.fore = kYellow;
        b.autoSize = true;
        out.push_back(b);
    }
    // This notice alone gives a single place and plain, non-bold letters. Its caption names the
    // one word it refers to.
    LabelDef no = plainLabel(
        kNotDeletable, {{6720, 6360, 5655, 1095}},
        {"Sorry the word CLOWN is not allowed to be deleted."},
        {{"MS Sans Serif", 19.5}, FontDef{"MS Sans Serif", 15.75}, FontDef{"MS Sans Serif", 12}},
        kYellow, false);
    no.border = false;
    no.fore = kWindowText;
    out.push_back(no);
    return out;
}

// A yellow button of three lines: a word, its key, a word ("Choose / Word").
void threeLineButton(BgPainter& bp, const QRect& r, const QString& top, const QString& key,
                     const QString& bottom) {
    // The key button is painted with empty texts, and three lines are written over its face, which
    // is inset by 4 pixels. The face is split into equal thirds. Both words are capped at the
    // smaller of 17 pixels and 55% of a third, the key at 21 pixels or 65%. With 30-pixel thirds,
    // the words get 16 and the key 19, unless the pixel caps are lower.
    bp.keyButton(r, QString(), QString());
    const QRect face = r.adjusted(bp.px(4), bp.px(4), -bp.px(4), -bp.px(4));
    const int third = face.height() / 3;
    const int inner = face.width() - bp.px(6);
    const int cap = std::min(bp.px(17), third * 55 / 100);
    bp.text(QRect(face.left(), face.top(), face.width(), third), top,
            bp.fittedFont(top, cap, inner), kKeyWordRed);
    bp.text(QRect(face.left(), face.top() + third, face.width(), third), key,
            bp.fittedFont(key, std::min(bp.px(21), third * 65 / 100), inner), Qt::black);
    bp.text(QRect(face.left(), face.top() + 2 * third, face.width(), third), bottom,
            bp.fittedFont(bottom, cap, inner), kKeyWordRed);
}

void paintSpellPicture(BgPainter& bp) {
    // The product name fills the strip from the screen's top edge down to the title's top. It is
    // centred on a strip 120 pixels wider than the title, with letters 55% of that strip's height.
    // The white fill, a few pixels larger than the title, carries "SPELLING" under the title
    // label.
    bp.ground();
    bp.cornerBlocks("SPEL", 96, 96, 22, 22);

    // The product name above the painted word SPELLING, which the title covers.
    const QRect title = bp.place(kTitle);
    bp.text(QRect(title.left() - bp.px(60), 0, title.width() + bp.px(120), title.top()),
            "Brainsprout", bp.fontForHeight(int(title.top() * 0.55)), Qt::white);
    bp.p.fillRect(title.adjusted(-bp.px(4), -bp.px(2), bp.px(4), bp.px(2)), Qt::white);
    bp.text(title, "SPELLING", bp.fontForHeight(int(title.height() * 0.6)), Qt::black);

    // The black frame of the picture and the video.
    const QRect frame = toPixels(placeFor(kPicturePlace, bp.edition))
                            .united(toPixels(placeFor(kPlayerPlace, bp.edition)));
    const int e = bp.px(6);
    bp.p.fillRect(frame.adjusted(-e, -e, e, e), Qt::black);

    // The painted buttons under their hot areas.
    bp.keyButton(bp.place(kLeave), "Esc", "Exit");
    bp.keyButton(bp.place(kSayAgain), "Enter", "Again");
    // The second half takes the remainder of the height, so an odd height loses no row. A height
    // of 91 splits into 45 and 46.
    const QRect hintHelp = bp.place(kHint).united(bp.place(kShowWord));
    bp.keyButton(QRect(hintHelp.left(), hintHelp.top(), hintHelp.width(), hintHelp.height() / 2),
                 ",", "Hint");
    bp.keyButton(QRect(hintHelp.left(), hintHelp.top() + hintHelp.height() / 2, hintHelp.width(),
                       hintHelp.height() - hintHelp.height() / 2),
                 "*", "Help");
    bp.keyButton(bp.place(kPrevious), "-", "Last");
    bp.keyButton(bp.place(kNext), "+", "Next");
    threeLineButton(bp, bp.place(kChoose), "Choose", "/", "Word");
    threeLineButton(bp, bp.place(kDelete), "Delete", "]", "Word");
}

}  // namespace

// Only the leading blanks and the capital in "Words" differ. The smallest edition, and any other
// value, ends at the closing return.
QString nowordText(Edition e) {
    switch (e) {
        case Edition::E1280:
            return QStringLiteral("  No more words for this Level");
        case Edition::E1024:
            return QStringLiteral(" No more words for this Level");
        case Edition::E800:
            break;
    }
    return QStringLiteral("No more Words for this Level");
}

// Only the smallest edition returns names, the nine green level copies. Every other edition gets
// an empty list.
QStringList untippedControls(Edition e) {
    QStringList out;
    // The smallest edition's green level copies say nothing when pointed at.
    if (e == Edition::E800)
        for (int level : kLevels) out << levelGreenCopy(level);
    return out;
}

ScreenDesign spellDesign() {
    ScreenDesign d;
    d.name = QStringLiteral("frmSpell");
    d.labels = labels();
    d.pictures = {PictureDef{kPicture, kPicturePlace, {true}, true, false, false, QString()}};
    // The notice is told by the box getting the focus: a click into it.
    TextBoxDef noword;
    noword.name = kNoword;
    noword.place = {{7800, 2040, 3135, 300}};
    noword.font = kNowordFont;
    noword.fore = kBlack;
    noword.back = kRed;
    noword.readOnly = true;
    noword.visible = false;
    noword.text = nowordText(Edition::E1280);
    d.textBoxes = {noword};
    d.players = {MediaDef{kPlayer, kPlayerPlace, false}};
    // The first timer's interval is 50, and the other three share 1000.
    d.timers = {{kSayTimer, {50}, false},
                {kPraiseTimer, {1000}, false},
                {kNextTimer, {1000}, false},
                {kAutoTimer, {1000}, false}};
    d.background = [](BgPainter& bp) { paintSpellPicture(bp); };
    return d;
}

}  // namespace bs
