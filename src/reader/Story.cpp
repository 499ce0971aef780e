#include "reader/Story.h"

#include <QHash>
#include <optional>
#include <stdexcept>

namespace bs {

namespace {

// A cue as written in the table: the word as it stands in the sentence, and for a word
// recorded more than once the take (the page it was recorded for; 0 for the plain take).
struct CueRow {
    const char* word;
    int take = 0;
};

// Where a sentence breaks its line: after cue afterCue (1-based; 0 for one line), a run of
// run blanks in place of the one blank there.
struct Break {
    int afterCue = 0;
    int run = 0;
};

struct PageRow {
    const char* text;
    std::vector<CueRow> cues;
    std::array<Break, 3> breaks{};  // by edition: 1280x1024, 1024x768, 800x600
};

// "Frog and the Red Balloon". The runs are measured with the label's own font, so that each
// line fills its label in that edition (the layout test checks every one).
const std::vector<PageRow>& pageRows() {
    static const std::vector<PageRow> rows{
        {" Little Frog woke up early.", {{"Little"}, {"Frog"}, {"woke"}, {"up"}, {"early"}}},
        {" The sun was shining bright.", {{"The"}, {"sun"}, {"was"}, {"shining"}, {"bright"}}},
        {" Hop-hop, went Frog.", {{"Hop"}, {"hop", 3}, {"went"}, {"Frog"}}},
        {" Duck was swimming on the big pond.",
         {{"Duck"}, {"was"}, {"swimming"}, {"on"}, {"the"}, {"big"}, {"pond"}},
         {{{}, {}, {5, 15}}}},
        {" Frog said, \"Come and play, Duck!\"",
         {{"Frog"}, {"said"}, {"Come"}, {"and"}, {"play"}, {"Duck", 5}}},
        {" \"Yes, let's go!\" quacked Duck happily.",
         {{"Yes"}, {"let's"}, {"go"}, {"quacked"}, {"Duck"}, {"happily"}},
         {{{}, {}, {5, 11}}}},
        {" Together they climbed the grassy hill.",
         {{"Together"}, {"they"}, {"climbed"}, {"the"}, {"grassy"}, {"hill"}},
         {{{}, {}, {4, 18}}}},
        {" At the top they found a red balloon in a tree.",
         {{"At"},
          {"the"},
          {"top"},
          {"they"},
          {"found"},
          {"a"},
          {"red"},
          {"balloon"},
          {"in"},
          {"a"},
          {"tree"}},
         {{{8, 7}, {8, 9}, {7, 17}}}},
        {" Frog jumped. Uh-oh, too high!",
         {{"Frog"}, {"jumped"}, {"Uh"}, {"oh"}, {"too"}, {"high"}}},
        {" Duck went flap-flap!", {{"Duck"}, {"went"}, {"flap"}, {"flap", 10}}},
        {" Up, up she flew!", {{"Up"}, {"up", 11}, {"she"}, {"flew"}}},
        {" She got the balloon.", {{"She"}, {"got"}, {"the"}, {"balloon"}}},
        {" Then the wind blew the balloon away!",
         {{"Then"}, {"the"}, {"wind"}, {"blew"}, {"the"}, {"balloon"}, {"away"}},
         {{{}, {}, {6, 9}}}},
        {" It floated over the pond and the little house.",
         {{"It"},
          {"floated"},
          {"over"},
          {"the"},
          {"pond"},
          {"and"},
          {"the"},
          {"little"},
          {"house"}},
         {{{6, 19}, {7, 14}, {6, 15}}}},
        {" Frog and Duck ran after it.", {{"Frog"}, {"and"}, {"Duck"}, {"ran"}, {"after"}, {"it"}}},
        {" The balloon came down by Rabbit's carrot patch.",
         {{"The"}, {"balloon"}, {"came"}, {"down"}, {"by"}, {"Rabbit's"}, {"carrot"}, {"patch"}},
         {{{6, 6}, {6, 7}, {5, 16}}}},
        {" Rabbit held it up. \"Is this yours?\" she asked.",
         {{"Rabbit"}, {"held"}, {"it"}, {"up"}, {"Is"}, {"this"}, {"yours"}, {"she"}, {"asked"}},
         {{{7, 10}, {7, 11}, {7, 5}}}},
        {" \"We can share it,\" said Frog. \"Let's all play!\"",
         {{"We"}, {"can"}, {"share"}, {"it"}, {"said"}, {"Frog"}, {"Let's"}, {"all"}, {"play", 18}},
         {{{6, 18}, {6, 19}, {6, 13}}}},
        {" So they played and played all day.",
         {{"So"}, {"they"}, {"played"}, {"and"}, {"played", 19}, {"all"}, {"day"}}},
        {" Good night, Frog! Sweet dreams to Duck and Rabbit.",
         {{"Good night"},
          {"Frog", 20},
          {"Sweet"},
          {"dreams"},
          {"to"},
          {"Duck"},
          {"and"},
          {"Rabbit"}},
         {{{4, 11}, {4, 12}, {4, 7}}}},
    };
    return rows;
}

// The word modes of the 1024x768 edition break page 8 one word later.
std::optional<Break> wordModeBreak(int page, Edition e) {
    if (page == 8 && e == Edition::E1024) return Break{9, 4};
    return std::nullopt;
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '\'';
}

// The stem of a word's recording: lower case, letters and digits only, at most 8
// characters with the take's number.
QString stemOf(const QString& word, int take) {
    QString s;
    for (QChar c : word.toLower())
        if (c.isLetterOrNumber()) s += c;
    const QString suffix = take ? QString::number(take) : QString();
    return s.left(8 - suffix.size()) + suffix;
}

// Where each cue ends in the plain sentence: after its word and the punctuation that
// follows it up to the next blank; a hyphen that joins the next word goes with that word.
std::vector<int> cueEnds(const PageRow& row) {
    const QString text = QString::fromUtf8(row.text);
    std::vector<int> ends;
    int from = 0;
    for (const CueRow& c : row.cues) {
        const QString w = QString::fromUtf8(c.word);
        int at = int(text.indexOf(w, from));
        // A match must be a whole word, not the start of a longer one.
        while (at >= 0 && ((at > 0 && isWordChar(text[at - 1])) ||
                           (at + w.size() < text.size() && isWordChar(text[at + w.size()]))))
            at = int(text.indexOf(w, at + 1));
        if (at < 0) throw std::logic_error("story cue not in its sentence");
        int end = at + int(w.size());
        while (end < text.size() && text[end] != ' ' && text[end] != '-' && !isWordChar(text[end]))
            ++end;
        ends.push_back(end);
        from = end;
    }
    return ends;
}

struct BuiltPage {
    StoryPage page;
    std::vector<int> ends;  // in the plain text
};

const std::vector<BuiltPage>& built() {
    static const std::vector<BuiltPage> pages = [] {
        std::vector<BuiltPage> out;
        int n = 0;
        for (const PageRow& row : pageRows()) {
            BuiltPage b;
            b.page.number = ++n;
            b.page.text = QString::fromUtf8(row.text);
            for (const CueRow& c : row.cues) {
                const QString w = QString::fromUtf8(c.word);
                b.page.cues.push_back({w, stemOf(w, c.take)});
            }
            b.ends = cueEnds(row);
            out.push_back(std::move(b));
        }
        return out;
    }();
    return pages;
}

const BuiltPage& builtPage(int page) {
    if (page < 1 || page > kStoryPages) throw std::logic_error("story page out of range");
    return built()[size_t(page - 1)];
}

Break breakOf(int page, Edition e, ReadingMode m) {
    if (m == ReadingMode::Word)
        if (auto b = wordModeBreak(page, e)) return *b;
    return pageRows()[size_t(page - 1)].breaks[size_t(e)];
}

// The sentence up to plain position upTo, with the break run in place where it is passed.
QString textUpTo(int page, int upTo, Edition e, ReadingMode m) {
    const BuiltPage& b = builtPage(page);
    const Break br = breakOf(page, e, m);
    const QString& text = b.page.text;
    if (br.afterCue == 0) return text.left(upTo);
    const int at = b.ends[size_t(br.afterCue - 1)];  // the blank the run replaces
    if (upTo <= at) return text.left(upTo);
    return text.left(at) + QString(br.run, ' ') + text.mid(at + 1, upTo - at - 1);
}

}  // namespace

const std::vector<StoryPage>& storyPages() {
    static const std::vector<StoryPage> pages = [] {
        std::vector<StoryPage> out;
        for (const BuiltPage& b : built()) out.push_back(b.page);
        return out;
    }();
    return pages;
}

const StoryPage& storyPage(int number) {
    return builtPage(number).page;
}

std::vector<StoryRecording> storyRecordings() {
    std::vector<StoryRecording> out;
    QHash<QString, int> seen;
    for (const StoryPage& p : storyPages())
        for (const StoryCue& c : p.cues)
            if (!seen.contains(c.stem)) {
                seen.insert(c.stem, 1);
                out.push_back({c.stem, c.word, p.number});
            }
    return out;
}

QString storyPicturePath(int page) {
    return QStringLiteral("c:/twdemo/st/apic%1.jpg").arg(page);
}
QString storyNarrationPath(int page) {
    return QStringLiteral("c:/twdemo/st/wpic%1.wav").arg(page);
}
QString storyRecordingPath(const QString& stem) {
    return QStringLiteral("c:/twdemo/st/") + stem + QStringLiteral(".wav");
}

QString pageSentence(int page, Edition e, ReadingMode m) {
    return textUpTo(page, int(builtPage(page).page.text.size()), e, m);
}

QString cuePrefix(int page, int cue, Edition e) {
    const BuiltPage& b = builtPage(page);
    if (cue < 0 || size_t(cue) >= b.ends.size()) throw std::logic_error("story cue out of range");
    return textUpTo(page, b.ends[size_t(cue)], e, ReadingMode::Word);
}

const std::array<PageSlot, kStoryPages>& pageSchedule() {
    static const std::array<PageSlot, kStoryPages> slots{{
        {1, 2, 1},       {11, 12, 11},    {25, 26, 25},    {34, 35, 34},    {46, 47, 47},
        {59, 60, 60},    {74, 75, 75},    {86, 87, 87},    {99, 100, 100},  {111, 112, 112},
        {126, 127, 127}, {136, 137, 137}, {146, 147, 147}, {157, 158, 158}, {173, 174, 174},
        {185, 186, 186}, {197, 198, 198}, {209, 210, 210}, {221, 222, 221}, {232, 233, 232},
    }};
    return slots;
}

const WordTimes& wordSchedule(int page, WordScreen s, Edition e) {
    if (page < 1 || page > kStoryPages) throw std::logic_error("story page out of range");
    static const std::array<WordTimes, kStoryPages> automatic{{
        {{1, 21, 41, 64, 84}, 104},
        {{1, 21, 41, 61, 81}, 111},
        {{1, 21, 41, 61}, 81},
        {{1, 21, 41, 61, 81, 101, 121}, 141},
        {{1, 21, 41, 61, 86, 106}, 126},
        {{1, 21, 41, 66, 91, 111}, 131},
        {{1, 21, 46, 66, 86, 106}, 131},
        {{1, 21, 41, 61, 81, 101, 121, 141, 161, 181, 201}, 221},
        {{1, 21, 41, 61, 81, 101}, 121},
        {{1, 21, 41, 61}, 91},
        {{1, 21, 41, 61}, 81},
        {{1, 21, 41, 61}, 81},
        {{1, 21, 41, 61, 81, 101, 121}, 141},
        {{1, 21, 41, 61, 81, 101, 121, 141, 161}, 181},
        {{1, 21, 41, 61, 81, 101}, 121},
        {{1, 21, 41, 61, 81, 101, 121, 141}, 161},
        {{1, 21, 41, 61, 81, 101, 121, 141, 161}, 181},
        {{1, 21, 46, 66, 86, 106, 126, 146, 166}, 186},
        {{1, 21, 41, 61, 81, 101, 121}, 141},
        {{1, 21, 41, 61, 81, 101, 121, 141}, 161},
    }};
    // The manual screen's own times where they differ from the automatic ones.
    static const QHash<int, WordTimes> manual{
        {1, {{1, 21, 41, 64, 84}, 101}},      {6, {{1, 31, 51, 76, 101, 121}, 131}},
        {7, {{1, 21, 46, 66, 96, 116}, 131}}, {9, {{1, 31, 51, 71, 91, 111}, 131}},
        {12, {{1, 21, 41, 61}, 86}},          {20, {{1, 21, 41, 61, 81, 101, 131, 151}, 171}},
    };
    const WordTimes& a = automatic[size_t(page - 1)];
    if (s == WordScreen::Auto) return a;
    // The 800x600 manual screen keeps the automatic times of pages 6, 7 and 9.
    if (e == Edition::E800 && (page == 6 || page == 7 || page == 9)) return a;
    const auto it = manual.constFind(page);
    return it == manual.constEnd() ? a : *it;
}

}  // namespace bs
