#include "layouts/HelpDesign.h"

#include "layouts/Painter.h"

namespace bs {

namespace {

// The screen's fonts: the smaller windows carry the same captions in smaller type, sized
// so that each caption still breaks where its blank runs say. "MS Sans Serif" is drawn in
// Liberation Sans, which runs wider: its sizes are the ones at which the captions in it
// keep those line breaks.

// Sentences joined by the given blank runs: each run fills the rest of its line in that
// edition, so the next sentence starts a line of its own.
QString joined(const QStringList& sentences, const std::vector<int>& runs) {
    QString s = sentences.value(0);
    for (int i = 1; i < sentences.size(); ++i) s += blanks(runs.at(size_t(i - 1))) + sentences[i];
    return s;
}

// A description: black on white, word-wrapped.
LabelDef description(const QString& name, const Twips& place, const QStringList& sentences,
                     const PerEdition<std::vector<int>>& runs = {}) {
    return textLabel(
        name, place,
        {joined(sentences, runs.big), joined(sentences, valueFor(runs, Edition::E1024)),
         joined(sentences, valueFor(runs, Edition::E800))},
        editionFonts({"Arial", 18}, {"Arial", 12.75}, {"Arial", 9.75}), kWhite);
}

// A shortcut into one area of the program, "MS Sans Serif" 13.5 bold in its design, and
// in the smaller windows in proportion. Liberation Sans runs wider than that face's bold,
// so every section button has its narrow face, a little smaller, in which the longest
// caption (" WORDS - FLASH WORDS") keeps to its one line: all five look alike.
LabelDef sectionButton(const QString& name, const Twips& place, const QString& caption) {
    LabelDef d = textLabel(
        name, place, {caption},
        editionFonts({"Liberation Sans Narrow", 12, true}, {"Liberation Sans Narrow", 9.75, true},
                     {"Liberation Sans Narrow", 7.5, true}),
        kLightGrey);
    d.fore = kDarkOrange;
    d.border = true;
    return d;
}

// A web link or the read-me button.
LabelDef linkButton(const QString& name, const Twips& place, PerEdition<QString> caption,
                    quint32 back, const QString& tooltip) {
    LabelDef d = textLabel(
        name, place, std::move(caption),
        editionFonts({"Arial", 12, true}, {"Arial", 9, true}, {"Arial", 6.75, true}), back);
    d.border = true;
    d.tooltip = tooltip;
    return d;
}

// The small print of the screen: the heading of the links and the no-internet notice,
// "MS Sans Serif" 12 (and in proportion in the smaller windows).
PerEdition<FontDef> smallPrint() {
    return editionFonts({"MS Sans Serif", 12}, {"MS Sans Serif", 9.75}, {"MS Sans Serif", 7});
}

LabelDef accentChoice(const QString& name, const Twips& place, const QString& english,
                      quint32 back) {
    return textLabel(name, place,
                     {blanks(7) + "Click Here for" + blanks(17) + english,
                      blanks(5) + "Click Here for" + blanks(17) + english,
                      blanks(3) + "Click Here for" + blanks(11) + english},
                     editionFonts({"Arial", 14.25}, {"Arial", 12}, {"Arial", 9}), back);
}

LabelDef accentOn(const QString& name, const Twips& place) {
    LabelDef d = textLabel(
        name, place, {" ON"},
        editionFonts({"Arial", 18, true}, {"Arial", 13.5, true}, {"Arial", 10.5, true}), kGreen);
    d.visible = false;
    return d;
}

void paintHelp(BgPainter& bp) {
    QPainter& p = bp.p;
    const QSize s = bp.size();
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    // The blue border of the page.
    const int w = bp.px(10);
    p.save();
    p.setPen(QPen(kHelpBorder, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(w / 2.0, w / 2.0, s.width() - w, s.height() - w));
    p.restore();

    auto framedBox = [&](const QRect& r) {
        p.save();
        p.setPen(QPen(kHelpBoxFrame, bp.px(5), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.restore();
    };
    // Two rows, light blue above (US English), yellow below (UK English).
    const QRect box = bp.big(kHelpAccentBox);
    const int mid = (bp.place(helpCtl::kUs).bottom() + bp.place(helpCtl::kUk).top()) / 2;
    p.fillRect(QRect(box.topLeft(), QPoint(box.right(), mid)), kHelpUsRow);
    p.fillRect(QRect(QPoint(box.left(), mid + 1), box.bottomRight()), kHelpUkRow);
    p.save();
    p.setPen(QPen(kHelpBoxFrame, bp.px(3)));
    p.drawLine(box.left(), mid, box.right(), mid);
    p.restore();
    framedBox(box);

    const QRect strip = bp.big(kHelpLinkStrip);
    p.fillRect(strip, kHelpStripBack);
    framedBox(strip);
}

}  // namespace

ScreenDesign helpDesign(const QString& siteHost) {
    ScreenDesign d;
    d.name = "frmHelp";

    LabelDef exit =
        textLabel(helpCtl::kExit, {480, 600, 1215, 735}, {"  Exit"},
                  editionFonts({"Arial", 20.25}, {"Arial", 15.75}, {"Arial", 12}), kYellow);
    exit.border = true;

    LabelDef title = textLabel(
        "Label8", {5160, 360, 4575, 495}, {blanks(7) + "Features Help"},
        editionFonts({"Arial", 20.25, true}, {"Arial", 15.75, true}, {"Arial", 12, true}), kWhite);
    title.transparent = true;

    LabelDef notice = textLabel(
        helpCtl::kNoInternet, {7200, 10680, 3495, 735},
        {" Sorry unable to connect to the" + blanks(6) + "internet. Click here to continue."},
        smallPrint(), kRed);
    notice.fore = kWhite;
    notice.border = true;
    notice.visible = false;

    // The host name follows the build's product web site, so it is centred rather than
    // placed by blanks.
    LabelDef heading = textLabel("DescInternet", {4200, 11880, 9615, 375},
                                 {"Options below visit " + siteHost + " on the internet."},
                                 smallPrint(), kLightYellow);
    heading.border = true;
    heading.align = Align::Center;

    d.labels = {
        exit,
        title,
        accentChoice(helpCtl::kUs, {15360, 1080, 2895, 735}, "US English", kLightCyan),
        accentChoice(helpCtl::kUk, {15360, 2160, 2895, 735}, "UK English", kLightYellow),
        accentOn(helpCtl::kUsOn, {14400, 1200, 735, 615}),
        accentOn(helpCtl::kUkOn, {14400, 2280, 735, 615}),
        description("DescTW", {360, 1680, 12975, 1215},
                    {"You can use the mouse or the keyboard in most areas of Brainsprout.",
                     "Click or press a highlighted letter to go from menu to menu.",
                     "On each screen, click an option button or press its option key."},
                    {{20, 36}, std::vector{36, 53}, std::vector{40, 56}}),
        sectionButton(helpCtl::kAbc, {360, 3120, 1695, 495}, " ABC 123"),
        description("Desc123", {360, 3600, 15255, 2055},
                    {"ABC Random Letters: press any letter key to see the letter and hear its "
                     "name.",
                     "ABC Alphabet: type the alphabet from A to Z and hear each letter.",
                     "ABC Play Music: each letter plays a note of the alphabet tune.",
                     "ABC Sing Along: the singer sings the alphabet song with you, letter by "
                     "letter.",
                     "123 Numbers: press a number key to see and hear it." + blanks(3) +
                         "123 Counting: count along from 1 to 30."},
                    {{29, 49, 54, 32}, std::vector{49, 69, 74, 52}, std::vector{53, 72, 78, 55}}),
        sectionButton(helpCtl::kWords, {360, 5880, 2655, 495}, " WORDS - FLASH WORDS"),
        description("DescWords", {360, 6360, 16815, 1215},
                    {"Flash words show the text and the picture of each word and say it aloud, "
                     "in upper or lower case.",
                     "The words can change automatically, or you can step through them "
                     "yourself.",
                     "They come in the same order as the words of the spelling database."},
                    {{16, 47}, std::vector{38, 69}, std::vector{42, 73}}),
        sectionButton(helpCtl::kReading, {360, 7800, 2535, 495}, " READING"),
        description("DescReading", {360, 8280, 16815, 495},
                    {"Each page in the story can be read word by word or page by page in "
                     "automatic or manual mode."}),
        sectionButton(helpCtl::kSpelling, {360, 9000, 1815, 495}, " SPELLING"),
        description("Label7", {360, 9480, 16335, 855},
                    {"Spelling shows a picture and says the word to type; a correct spelling "
                     "plays a video.",
                     "The Help button shows the word below the dashes, so it can be copied "
                     "letter by letter."},
                    {{31}, std::vector{52}, std::vector{56}}),
        sectionButton(helpCtl::kCreate, {360, 10560, 1935, 495}, " CREATE WORDS"),
        description("DescCreate", {360, 11040, 16455, 615},
                    {"Create your own words or names using your pictures, your voice and your "
                     "video clips."}),
        notice,
        heading,
        linkButton(helpCtl::kMembers, {6360, 12360, 1935, 735},
                   {blanks(6) + "Members" + blanks(9) + "Internet Login",
                    {},
                    blanks(6) + "Download" + blanks(7) + "Members Words"},
                   kPink, "Members Online Login to download Words"),
        linkButton(helpCtl::kWordList, {8520, 12360, 1695, 735},
                   {blanks(2) + "View Words" + blanks(5) + "for Members "}, kPaleCyan,
                   "View Words available to Members"),
        linkButton(helpCtl::kFreeWords, {10440, 12360, 1575, 735},
                   {blanks(3) + "Download" + blanks(5) + "Free Words"}, kLightGrey,
                   "Download FREE words"),
        linkButton(helpCtl::kStories, {12240, 12360, 1575, 735},
                   {blanks(3) + "Download" + blanks(6) + "Free Story",
                    blanks(2) + "Download" + blanks(6) + "Free Story",
                    blanks(2) + "Download" + blanks(6) + "Free Story"},
                   kPaleOrange, "Download FREE Story"),
        linkButton(helpCtl::kReadMe, {14760, 11760, 1455, 735},
                   {blanks(3) + "Read Me" + blanks(5) + "Document  ",
                    " Read Me" + blanks(4) + "Document  ", " Read Me" + blanks(4) + "Document  "},
                   kLightGreen, "Read Documentation"),
    };
    d.background = paintHelp;
    return d;
}

}  // namespace bs
