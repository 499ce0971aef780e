#include "shell/Conventions.h"

#include <array>

#include "shell/App.h"
#include "shell/Screen.h"

namespace bs {

namespace {
const std::array<const char*, kWrongKeySoundCount> kWrong{
    "Ouch",     "Oops",     "Oboy",     "Ono",   "Letryaga", "ucandoit", "letdoitg",
    "ineedhlp", "iwantmum", "excuseme", "youch", "yuk",      "keeptryn"};
const std::array<const char*, kPraiseSoundCount> kPraise{
    "verygoo",  "weldon",  "wonderfl", "yourbest", "exelwork", "fantasti", "goodwork",
    "goodkitu", "coolcat", "cooldude", "greatspe", "iloveit",  "nicework", "thatsit",
    "greatwor", "iloveu",  "thatswri", "nicetry",  "thattwa"};
const std::array<const char*, 4> kChoices{"speednormal", "speedslow1", "speedslow2", "speedslow3"};
const std::array<const char*, 4> kChoiceCaptions{"  Normal ", "  Slow 1", "  Slow 2", "  Slow 3"};
const std::array<const char*, 4> kIndicatorCaptions{"  Normal", "  Slow 1", "  Slow 2", "  Slow 3"};

QString indicator(int k) {
    return QString::fromLatin1(kChoices[size_t(k)]) + "on";
}
}  // namespace

QString wrongKeySound(int n) {
    return QStringLiteral("c:\\twdemo\\wv\\") + kWrong.at(size_t(n - 1)) + QStringLiteral(".wav");
}

QString praiseSound(int n) {
    return QStringLiteral("c:\\twdemo\\wv\\") + kPraise.at(size_t(n - 1)) + QStringLiteral(".wav");
}

int nextPraiseIndex(int praiseIndex) {
    return (praiseIndex == kPraiseSoundCount ? 0 : praiseIndex) + 1;
}

std::vector<LabelDef> speedSelectorLabels(const PerEdition<Twips>& first, PerEdition<int> spacing,
                                          PerEdition<FontDef> font) {
    std::vector<LabelDef> out;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 4; ++k) {
            LabelDef d;
            PerEdition<Twips> place = first;
            auto shift = [&](std::optional<Twips>& t, std::optional<int> gap) {
                if (t) t->left += k * gap.value_or(0);
            };
            place.big.left += k * spacing.big;
            // A smaller edition without its own spacing uses the scaled big one.
            if (place.mid && !spacing.mid)
                spacing.mid = scaleFromBig({0, 0, spacing.big, 0}, Edition::E1024).width;
            if (place.small && !spacing.small)
                spacing.small = scaleFromBig({0, 0, spacing.big, 0}, Edition::E800).width;
            shift(place.mid, spacing.mid);
            shift(place.small, spacing.small);
            d.place = place;
            d.font = font;
            d.border = true;
            if (pass == 0) {
                d.name = kChoices[size_t(k)];
                d.caption = {kChoiceCaptions[size_t(k)]};
            } else {
                d.name = indicator(k);
                d.caption = {kIndicatorCaptions[size_t(k)]};
                d.back = kLightGreen;
                d.visible = false;
                d.clickable = false;
            }
            out.push_back(d);
        }
    }
    return out;
}

namespace speed {

bool click(Screen& s, const QString& label, std::int16_t& speedMode) {
    for (int k = 0; k < 4; ++k) {
        if (label != kChoices[size_t(k)]) continue;
        display(s, k);
        speedMode = std::int16_t(k);
        return true;
    }
    return false;
}

void display(Screen& s, int speedMode) {
    for (int k = 0; k < 4; ++k) {
        s.setShown(kChoices[size_t(k)], k != speedMode);
        s.setShown(indicator(k), k == speedMode);
    }
}

void pause(App& app, int speedMode, const SpeedPauses& p, double& waitUntil) {
    const double d = speedMode == 1   ? p.slow1
                     : speedMode == 2 ? p.slow2
                     : speedMode == 3 ? p.slow3
                                      : 0.0;
    if (d <= 0) return;
    Platform& platform = app.platform();
    waitUntil = platform.now() + d;
    while (platform.now() < waitUntil) platform.blockFor(waitUntil - platform.now());
}

}  // namespace speed

}  // namespace bs
