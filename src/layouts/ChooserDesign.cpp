/*
 * Builds the chooser's controls: the three list tools, the add and clear buttons, the clear prompt
 * with its YES and NO answers, the two full notices, and a five-column word list. Most placements,
 * captions and fonts are given per edition. addChooserDesign appends the labels, then the list,
 * then the names that must lie over the list. chooserColours supplies different back colours for
 * the E1024 edition, and chooserControls names the list and its tools.
 */
#include "layouts/ChooserDesign.h"

#include "layouts/SpellDesign.h"

namespace bs {

namespace {

using namespace chooserCtl;

const PerEdition<FontDef> kToolFont{{"MS Sans Serif", 9.75, true},
                                    FontDef{"MS Sans Serif", 9.75, true},
                                    FontDef{"MS Sans Serif", 8.25, true}};
const PerEdition<FontDef> kAnswerFont{{"MS Sans Serif", 13.5, true}};

// Argument order differs from captionLabel: back comes before fore here, and fore defaults to
// kButtonText. Every box starts bordered and hidden.
LabelDef box(const QString& name, const PerEdition<Twips>& place,
             const PerEdition<QString>& caption, const PerEdition<FontDef>& font, quint32 back,
             quint32 fore = kButtonText) {
    LabelDef d = captionLabel(name, place, caption, font, fore, back);
    d.border = true;
    d.visible = false;
    return d;
}

// The clear prompt: each sentence on a line of its own, pushed there by runs of blanks
// that fit the edition's width.
QString clearPrompt(int before, int between) {
    // The runs of blanks wrap each sentence onto a line of its own. For example, clearPrompt(40,
    // 100) is 40 blanks, the first sentence, 100 blanks, then the second sentence.
    return QString(before, ' ') +
           QStringLiteral("Clicking YES will  DELETE ALL words in MY database.") +
           QString(between, ' ') + QStringLiteral("Database 1 and Database 2 are NOT deleted.");
}

std::vector<LabelDef> labels() {
    std::vector<LabelDef> out;

    // The three list tools.
    out.push_back(box(
        kMix, {{4680, 2160, 2895, 615}, Twips{600, 1560, 2895, 615}, Twips{120, 1320, 2415, 495}},
        {"                MIX words               Click and Wait until mixed.",
         QString("                MIX words               Click and Wait until mixed."),
         QString("             MIX words             Click and Wait until mixed")},
        kToolFont, kGreen));
    // This tool is the only one of the three that passes a fore colour, kDarkGrey, instead of the
    // default.
    out.push_back(
        box(kSortAlphabetically,
            {{7680, 2160, 3135, 615}, Twips{3720, 1560, 3135, 615}, Twips{2640, 1320, 2655, 495}},
            {" SORT words Alphabetically.   Click and Wait until sorted.",
             QString(" SORT words Alphabetically.   Click and Wait until sorted."),
             QString("  SORT words Alphabetically     Click and Wait until sorted")},
            kToolFont, kRed, kDarkGrey));
    out.push_back(
        box(kSortByLength,
            {{10920, 2160, 2895, 615}, Twips{7080, 1560, 2895, 615}, Twips{5400, 1320, 2535, 495}},
            {"  SORT words by Length.      Click and Wait until sorted.",
             QString("  SORT words by Length.      Click and Wait until sorted."),
             QString("   SORT words by Length       Click and Wait until sorted")},
            kToolFont, kPaleCyan));

    // Beside the three list tools in every edition; scaled down they would cut their captions.
    LabelDef add =
        box(kAddToMy,
            {{14640, 2160, 1935, 615}, Twips{10320, 1560, 1935, 615}, Twips{8160, 1320, 1695, 495}},
            {"   Add a Word to        MY database    "}, kToolFont, kGreen);
    add.tooltip = QStringLiteral(
        "Highlight a word from database 1 or 2 and click this button to ADD the word to MY "
        "database.");
    out.push_back(add);
    LabelDef clear =
        box(kClearMy,
            {{16800, 2160, 2055, 615}, Twips{12480, 1560, 2055, 615}, Twips{9960, 1320, 1815, 495}},
            {" Delete ALL words     in MY Database    ",
             QString(" Delete ALL words     in MY Database    "),
             QString(" Delete ALL words       in MY Database    ")},
            kToolFont, kRed);
    clear.tooltip = QStringLiteral("Delete ALL words in MY databse.");
    out.push_back(clear);

    // The clear prompt with its answers in front of it.
    LabelDef prompt = box(kClearPrompt, {{120, 480, 18855, 2535}},
                          {clearPrompt(40, 100), clearPrompt(15, 44), clearPrompt(11, 30)},
                          {{"Arial", 18, true}}, kRed, kYellow);
    // The prompt itself takes no clicks; only the YES and NO boxes in front of it answer.
    prompt.clickable = false;
    out.push_back(prompt);
    // Each tuple gives a name, a left position in twips and a caption. Both answers share the same
    // top, width and height, and autoSize lets each box fit its caption.
    for (const auto& [name, left, caption] :
         {std::tuple{kClearYes, 8280, " YES"}, std::tuple{kClearNo, 9720, "  NO"}}) {
        LabelDef b = box(name, {{left, 1920, 900, 360}}, {QString::fromUtf8(caption)}, kAnswerFont,
                         kBlack, kYellow);
        b.autoSize = true;
        out.push_back(b);
    }

    // The smallest edition's notice is taller: its lines wrap more often.
    out.push_back(box(kMyFull,
                      {{12000, 480, 4815, 1695}, std::nullopt, Twips{7479, 278, 3001, 1425}},
                      {"        MY DATABASE  IS FULL                  Delete some words in "
                       "Spelling         area or clear.  Click here to Exit "},
                      {{"Arial", 12, true}}, kBlack, kYellow));
    // This caption is shared by the second and third editions.
    const QString listFullSmaller = QStringLiteral(
        "     Words Data base is full!!            Please Delete some names/words.          "
        "Click Here to Continue.");
    LabelDef full = box(kListFull, {{5400, 3720, 8295, 6615}},
                        {"     Words Data base is full!!                 Please Delete some "
                         "words.                 Click Here to Continue.",
                         listFullSmaller, listFullSmaller},
                        {{"MS Sans Serif", 24, true}}, kRed);
    // box turned the border on; this notice turns it back off.
    full.border = false;
    out.push_back(full);
    return out;
}

}  // namespace

// Only the E1024 edition gets these alternate back colours, for MIX and alphabetical SORT; every
// other edition gets an empty list.
std::vector<std::pair<QString, quint32>> chooserColours(Edition e) {
    if (e != Edition::E1024) return {};
    return {{kMix, kLightOrange}, {kSortAlphabetically, kLightBlue}};
}

const std::vector<QString>& chooserControls() {
    static const std::vector<QString> names{
        kList, kSortAlphabetically, kMix, kSortByLength, kClearMy, kAddToMy};
    return names;
}

void addChooserDesign(ScreenDesign& d) {
    for (LabelDef& l : labels()) d.labels.push_back(std::move(l));

    // Five columns of words, flowing top to bottom and then sideways; the list covers the
    // picture and the spelling line.
    ListBoxDef list;
    list.name = kList;
    // Three placements, one per edition, with the list shrinking in each.
    list.place = {
        {120, 3000, 18855, 10500}, Twips{120, 2160, 15015, 8760}, Twips{120, 1800, 11655, 6660}};
    list.font = {{"Arial", 15.75}, FontDef{"MS Sans Serif", 12}, FontDef{"MS Sans Serif", 12}};
    list.fore = kDarkGrey;
    // Five columns, with words filling each column top to bottom before moving sideways.
    list.columns = 5;
    list.visible = false;
    d.lists.push_back(list);

    // The notices and prompts that lie over the list.
    for (const QString* c :
         {&spellCtl::kNotDeletable, &kClearPrompt, &kClearYes, &kClearNo, &kMyFull, &kListFull})
        d.inFront.push_back(*c);
}

}  // namespace bs
