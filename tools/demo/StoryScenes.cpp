/*
 * Describes the picture for each of the twenty story pages and paints it. storyScenes is a fixed
 * table, built once, in which scene i belongs to page i + 1; all positions are fractions of the
 * picture's width and height, and sizes are fractions of its height. sceneEmoji lists each emoji
 * the table uses once, so a caller can render each one image and pass them to paintScene in a hash
 * keyed by the same text. paintScene paints the ground first, then the dotted paths, wind lines
 * and balloon string, then the actors in list order (so later actors cover earlier ones), and the
 * speech bubble last.
 */
#include "StoryScenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cmath>

namespace demo {

namespace {

// The story's cast and things, the same emoji as the words' pictures where there is one.
const char* const kFrog = "\U0001F438";
// Each constant is UTF-8 text. sceneEmoji and paintScene both convert it with QString::fromUtf8,
// so the list entry and the hash lookup produce identical keys.
const char* const kDuck = "\U0001F986";
const char* const kRabbit = "\U0001F430";
const char* const kBalloon = "\U0001F388";
const char* const kTree = "\U0001F333";
// The trailing presentation selector stays in the key. renderEmoji strips it only for drawing, so
// the hash must be keyed by sceneEmoji's strings as they are.
const char* const kSun = "\u2600\uFE0F";
const char* const kHouse = "\U0001F3E0";
const char* const kCarrot = "\U0001F955";
const char* const kMoon = "\U0001F319";
const char* const kStar = "\u2B50";
const char* const kFlower = "\U0001F33C";
const char* const kTulip = "\U0001F337";
const char* const kSleep = "\U0001F4A4";
const char* const kQuestion = "\u2753";
const char* const kSurprise = "\u2757";
const char* const kBall = "\u26BD";
const char* const kNote = "\U0001F3B5";
const char* const kHeart = "\u2764\uFE0F";
const char* const kGust = "\U0001F4A8";

}  // namespace

// Built on the first call and shared afterwards. Designated initializers must follow Scene's
// declaration order, and any field a scene leaves out keeps its default, horizon included. An
// actor's values come in the order they are used: emoji, centre, height, mirrored, tilt in
// degrees, floating. Because actors are painted in list order, the tree comes before the balloon
// and the duck, and the gust comes before the duck. The two paths of page 3 share the point (0.44,
// 0.86), making one hop-hop track. Each string runs from the balloon's end to a hand: Duck's on
// page 12, Rabbit's on 17, Frog's on 18.
const std::vector<Scene>& storyScenes() {
    // Noto's duck looks to the left: mirrored, it goes the way the story goes.
    static const std::vector<Scene> scenes{
        // 1 Little Frog woke up early.
        {.sky = Sky::Dawn,
         .pond = true,
         .actors = {{kSun, {0.2, 0.5}, 0.24},
                    {kTulip, {0.08, 0.72}, 0.12},
                    {kFrog, {0.56, 0.7}, 0.34, false, 0, true},
                    {kFlower, {0.9, 0.8}, 0.12}}},
        // 2 The sun was shining bright.
        {.sky = Sky::Day,
         .clouds = true,
         .actors = {{kSun, {0.5, 0.24}, 0.36},
                    {kFrog, {0.28, 0.76}, 0.22},
                    {kFlower, {0.66, 0.8}, 0.12},
                    {kTulip, {0.8, 0.78}, 0.13},
                    {kFlower, {0.92, 0.84}, 0.1}}},
        // 3 Hop-hop, went Frog.
        {.sky = Sky::Day,
         .clouds = true,
         .actors = {{kFrog, {0.6, 0.36}, 0.26, false, 12}, {kTulip, {0.9, 0.82}, 0.12}},
         .paths = {{{0.06, 0.86}, {0.26, 0.4}, {0.44, 0.86}},
                   {{0.44, 0.86}, {0.6, 0.42}, {0.76, 0.86}}}},
        // 4 Duck was swimming on the big pond.
        {.sky = Sky::Day,
         .bigPond = true,
         .clouds = true,
         .actors = {{kDuck, {0.5, 0.72}, 0.3, true, 0, true}, {kTulip, {0.06, 0.7}, 0.1}}},
        // 5 Frog said, "Come and play, Duck!"
        {.sky = Sky::Day,
         .pond = true,
         .actors = {{kFrog, {0.17, 0.74}, 0.26}, {kDuck, {0.64, 0.76}, 0.24, false, 0, true}},
         .said = kBall,
         .bubble = {0.36, 0.3},
         .speaker = {0.22, 0.62}},
        // 6 "Yes, let's go!" quacked Duck happily.
        {.sky = Sky::Day,
         .pond = true,
         .actors = {{kFrog, {0.2, 0.74}, 0.24},
                    {kDuck, {0.6, 0.74}, 0.28, false, -6, true},
                    {kHeart, {0.86, 0.6}, 0.08},
                    {kHeart, {0.9, 0.46}, 0.06}},
         .said = kNote,
         .bubble = {0.76, 0.26},
         .speaker = {0.62, 0.6}},
        // 7 Together they climbed the grassy hill.
        {.sky = Sky::Day,
         .hill = true,
         .clouds = true,
         .actors = {{kFlower, {0.9, 0.36}, 0.08},
                    {kDuck, {0.44, 0.62}, 0.2, true, -18},
                    {kFrog, {0.6, 0.5}, 0.2, false, -18},
                    {kTulip, {0.14, 0.8}, 0.12}}},
        // 8 At the top they found a red balloon in a tree.
        {.sky = Sky::Day,
         .hill = true,
         .actors = {{kTree, {0.76, 0.24}, 0.42},
                    {kBalloon, {0.82, 0.12}, 0.15, false, 8},
                    {kDuck, {0.48, 0.5}, 0.18, true, -14},
                    {kFrog, {0.62, 0.4}, 0.18, false, -10}},
         .said = kSurprise,
         .bubble = {0.3, 0.22},
         .speaker = {0.58, 0.34}},
        // 9 Frog jumped. Uh-oh, too high!
        {.sky = Sky::Day,
         .actors = {{kTree, {0.66, 0.38}, 0.6},
                    {kBalloon, {0.72, 0.12}, 0.14, false, 8},
                    {kDuck, {0.16, 0.78}, 0.18, true},
                    {kFrog, {0.42, 0.44}, 0.2, false, -12}},
         .said = kSurprise,
         .bubble = {0.24, 0.22},
         .speaker = {0.38, 0.38},
         .paths = {{{0.3, 0.86}, {0.42, 0.42}, {0.5, 0.86}}}},
        // 10 Duck went flap-flap!
        {.sky = Sky::Day,
         .clouds = true,
         .actors = {{kTree, {0.84, 0.4}, 0.56},
                    {kFrog, {0.18, 0.8}, 0.16},
                    {kGust, {0.24, 0.56}, 0.12, true},
                    {kDuck, {0.46, 0.44}, 0.32, true, -10}}},
        // 11 Up, up she flew!
        {.sky = Sky::Day,
         .actors = {{kTree, {0.62, 0.42}, 0.62},
                    {kBalloon, {0.68, 0.13}, 0.13, false, 8},
                    {kFrog, {0.16, 0.82}, 0.15},
                    {kDuck, {0.46, 0.18}, 0.18, true, -20}},
         .paths = {{{0.28, 0.84}, {0.3, 0.5}, {0.42, 0.24}}}},
        // 12 She got the balloon.
        {.sky = Sky::Day,
         .actors = {{kTree, {0.56, 0.42}, 0.62},
                    {kBalloon, {0.66, 0.1}, 0.16},
                    {kDuck, {0.5, 0.24}, 0.18, true},
                    {kFrog, {0.2, 0.82}, 0.16},
                    {kHeart, {0.3, 0.66}, 0.07}},
         .stringFrom = QPointF{0.66, 0.18},
         .stringTo = QPointF{0.55, 0.25}},
        // 13 Then the wind blew the balloon away!
        {.sky = Sky::Day,
         .actors = {{kTree, {0.36, 0.44}, 0.56},
                    {kDuck, {0.36, 0.22}, 0.14, true},
                    {kFrog, {0.16, 0.82}, 0.15},
                    {kGust, {0.12, 0.3}, 0.22, true},
                    {kBalloon, {0.82, 0.2}, 0.18, false, 24}},
         .windLines = true},
        // 14 It floated over the pond and the little house.
        {.sky = Sky::Day,
         .pond = true,
         .clouds = true,
         .actors = {{kHouse, {0.84, 0.58}, 0.2}, {kBalloon, {0.5, 0.26}, 0.18, false, 10}}},
        // 15 Frog and Duck ran after it.
        {.sky = Sky::Day,
         .actors = {{kGust, {0.06, 0.84}, 0.08, true},
                    {kDuck, {0.18, 0.76}, 0.22, true, 8},
                    {kFrog, {0.42, 0.74}, 0.22, false, 10},
                    {kBalloon, {0.82, 0.22}, 0.16, false, 14},
                    {kTulip, {0.9, 0.84}, 0.1}}},
        // 16 The balloon came down by Rabbit's carrot patch.
        {.sky = Sky::Day,
         .carrotPatch = true,
         .clouds = true,
         .actors = {{kRabbit, {0.22, 0.68}, 0.28},
                    {kBalloon, {0.68, 0.5}, 0.2},
                    {kCarrot, {0.56, 0.82}, 0.13, false, -30},
                    {kCarrot, {0.72, 0.84}, 0.13, false, -30},
                    {kCarrot, {0.87, 0.81}, 0.13, false, -30}}},
        // 17 Rabbit held it up. "Is this yours?" she asked.
        {.sky = Sky::Day,
         .carrotPatch = true,
         .actors = {{kFrog, {0.14, 0.8}, 0.18},
                    {kRabbit, {0.5, 0.68}, 0.28},
                    {kBalloon, {0.5, 0.2}, 0.2},
                    {kDuck, {0.86, 0.6}, 0.18}},
         .said = kQuestion,
         .bubble = {0.8, 0.24},
         .speaker = {0.58, 0.56},
         .stringFrom = QPointF{0.5, 0.3},
         .stringTo = QPointF{0.54, 0.58}},
        // 18 "We can share it," said Frog. "Let's all play!"
        {.sky = Sky::Day,
         .clouds = true,
         .actors = {{kDuck, {0.24, 0.74}, 0.22, true},
                    {kRabbit, {0.76, 0.72}, 0.24},
                    {kFrog, {0.5, 0.74}, 0.24},
                    {kBalloon, {0.5, 0.24}, 0.18}},
         .said = kBall,
         .bubble = {0.2, 0.26},
         .speaker = {0.44, 0.64},
         .stringFrom = QPointF{0.5, 0.32},
         .stringTo = QPointF{0.52, 0.64}},
        // 19 So they played and played all day.
        {.sky = Sky::Day,
         .actors = {{kSun, {0.86, 0.14}, 0.18},
                    {kFlower, {0.08, 0.84}, 0.1},
                    {kFrog, {0.28, 0.72}, 0.22, false, -12},
                    {kDuck, {0.52, 0.78}, 0.2, true},
                    {kRabbit, {0.76, 0.7}, 0.22, false, 12},
                    {kBalloon, {0.46, 0.26}, 0.16, false, -10},
                    {kNote, {0.66, 0.44}, 0.09},
                    {kNote, {0.18, 0.42}, 0.08}},
         .paths = {{{0.28, 0.6}, {0.38, 0.24}, {0.5, 0.62}}}},
        // 20 Good night, Frog! Sweet dreams to Duck and Rabbit.
        {.sky = Sky::Night,
         .actors = {{kMoon, {0.82, 0.18}, 0.22},
                    {kStar, {0.12, 0.12}, 0.07},
                    {kStar, {0.4, 0.08}, 0.06},
                    {kStar, {0.6, 0.2}, 0.05},
                    {kHouse, {0.18, 0.54}, 0.26},
                    {kBalloon, {0.34, 0.3}, 0.14},
                    {kFrog, {0.44, 0.78}, 0.17},
                    {kDuck, {0.63, 0.8}, 0.17, true},
                    {kRabbit, {0.82, 0.78}, 0.17},
                    {kSleep, {0.62, 0.56}, 0.12}},
         .stringFrom = QPointF{0.34, 0.37},
         .stringTo = QPointF{0.26, 0.46}},
    };
    // A reference to the function's static, valid for the rest of the program.
    return scenes;
}

// Lists emoji in order of first appearance, and only the actors' emoji and the bubble's "said"
// emoji, which are exactly the two that paintScene looks up. For example, page 1 gives sun, tulip,
// frog, flower; page 2 adds nothing; page 4 adds the duck; page 5 adds the ball.
std::vector<QString> sceneEmoji() {
    std::vector<QString> out;
    QSet<QString> seen;
    auto add = [&](const char* e) {
        const QString s = QString::fromUtf8(e);
        if (!seen.contains(s)) {
            seen.insert(s);
            out.push_back(s);
        }
    };
    for (const Scene& scene : storyScenes()) {
        for (const Actor& a : scene.actors) add(a.emoji);
        if (scene.said) add(scene.said);
    }
    return out;
}

namespace {

// Three overlapping ellipses. simplified() then merges them into a single outline.
QPainterPath cloud(QPointF c, double r) {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);  // the puffs overlap: their union, not their crossings
    p.addEllipse(c, r * 1.4, r * 0.7);
    p.addEllipse(c + QPointF(-r * 0.7, -r * 0.25), r * 0.7, r * 0.6);
    p.addEllipse(c + QPointF(r * 0.35, -r * 0.45), r * 0.8, r * 0.7);
    return p.simplified();
}

// A quadratic curve from `a` to `b` that passes through `peak` halfway.
QPainterPath arc(QPointF a, QPointF peak, QPointF b) {
    QPainterPath p(a);
    // A quadratic curve is at (a + 2c + b) / 4 halfway along, so this control point puts the
    // midpoint on `peak`. With a = (0, 0), b = (2, 0) and peak = (1, 1), c is (1, 2) and the
    // midpoint is (1, 1).
    p.quadTo(2 * peak - (a + b) / 2, b);
    return p;
}

void drawEmoji(QPainter& p, const QImage& img, QPointF centre, double height, bool mirrored,
               double tilt) {
    // A stem missing from the hash comes back as a null image and is skipped here.
    if (img.isNull()) return;
    p.save();
    p.translate(centre);
    p.rotate(tilt);
    // The mirror is applied in the already rotated frame, so it flips the image before the tilt
    // turns it. A mirrored actor and a plain one with the same tilt therefore lean the same way on
    // screen.
    if (mirrored) p.scale(-1, 1);
    const double w = height * img.width() / img.height();
    p.drawImage(QRectF(-w / 2, -height / 2, w, height), img);
    p.restore();
}

// Paints in a fixed order, each layer over the earlier ones: sky, night twinkles, clouds, far
// hills, grass, then the optional hill, pond and carrot patch.
void paintGround(QPainter& p, const Scene& s, double w, double h) {
    // Sky.
    QLinearGradient sky(0, 0, 0, h * s.horizon);
    switch (s.sky) {
        case Sky::Dawn:
            sky.setColorAt(0, QColor(120, 170, 235));
            sky.setColorAt(0.55, QColor(255, 196, 170));
            sky.setColorAt(1, QColor(255, 226, 150));
            break;
        case Sky::Day:
            sky.setColorAt(0, QColor(90, 170, 245));
            sky.setColorAt(1, QColor(200, 235, 255));
            break;
        case Sky::Night:
            sky.setColorAt(0, QColor(12, 20, 60));
            sky.setColorAt(1, QColor(50, 70, 130));
            break;
    }
    p.fillRect(QRectF(0, 0, w, h), sky);
    const bool night = s.sky == Sky::Night;
    // A starry night: small twinkles besides the big stars.
    if (night) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 220, 200));
        for (int i = 0; i < 18; ++i) {
            // Golden-ratio steps spread x across the width, and fmod keeps y within the top half.
            // For example, i = 1 gives (0.618, 0.149). Radii step through three sizes, of h/250
            // plus 0, 1 or 2 × h/500.
            const double x = std::fmod(i * 0.618034, 1.0), y = std::fmod(i * 0.381966 * 1.7, 0.5);
            p.drawEllipse(QPointF(x * w, y * h), h / 250 + (i % 3) * h / 500,
                          h / 250 + (i % 3) * h / 500);
        }
    }

    // Three fixed clouds whose radius is a fraction of the width.
    if (s.clouds)
        for (const auto& [x, y, r] :
             {std::tuple{0.16, 0.16, 0.05}, {0.72, 0.1, 0.04}, {0.9, 0.3, 0.035}}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 225));
            p.drawPath(cloud(QPointF(w * x, h * y), w * r));
        }

    // Far hills, then the grass.
    const double y0 = h * s.horizon;
    p.setPen(Qt::NoPen);
    p.setBrush(night ? QColor(40, 80, 70) : QColor(140, 205, 120));
    QPainterPath far(QPointF(0, y0));
    far.cubicTo(w * 0.15, y0 - h * 0.14, w * 0.35, y0 - h * 0.12, w * 0.5, y0 - h * 0.02);
    far.cubicTo(w * 0.62, y0 - h * 0.1, w * 0.85, y0 - h * 0.16, w, y0 - h * 0.04);
    // The far hills reach 2 px below the horizon, and the grass is painted over that band.
    far.lineTo(w, y0 + 2);
    far.lineTo(0, y0 + 2);
    p.drawPath(far);
    QLinearGradient grass(0, y0, 0, h);
    grass.setColorAt(0, night ? QColor(45, 95, 60) : QColor(120, 200, 90));
    grass.setColorAt(1, night ? QColor(25, 60, 40) : QColor(70, 160, 60));
    p.fillRect(QRectF(0, y0, w, h - y0), grass);

    if (s.hill) {
        // A big hill rising to the right, its top a little meadow.
        QPainterPath hill(QPointF(w * 0.18, h));
        hill.cubicTo(w * 0.4, h * 0.62, w * 0.55, h * 0.34, w * 0.78, h * 0.32);
        hill.cubicTo(w * 0.9, h * 0.31, w, h * 0.34, w, h * 0.36);
        hill.lineTo(w, h);
        hill.closeSubpath();
        QLinearGradient g(0, h * 0.3, 0, h);
        g.setColorAt(0, QColor(110, 200, 80));
        g.setColorAt(1, QColor(60, 150, 50));
        p.setBrush(g);
        p.setPen(QPen(QColor(50, 120, 40), w / 200));
        p.drawPath(hill);
    }

    if (s.pond || s.bigPond) {
        // Centred at 0.55 w, 55% of the way down the grass band. If both flags are set, the big
        // pond's radii win.
        const QPointF c(w * 0.55, y0 + (h - y0) * 0.55);
        const double rx = w * (s.bigPond ? 0.5 : 0.32), ry = (h - y0) * (s.bigPond ? 0.46 : 0.36);
        QRadialGradient water(c, rx);
        water.setColorAt(0, QColor(120, 200, 240));
        water.setColorAt(1, QColor(50, 130, 200));
        p.setBrush(water);
        p.setPen(QPen(QColor(40, 110, 60), w / 160));
        p.drawEllipse(c, rx, ry);
        // Lily pads: green discs with their notch.
        p.setPen(Qt::NoPen);
        for (const auto& [dx, dy, r] : {std::tuple{-0.55, 0.2, 0.07}, {0.6, -0.3, 0.06}}) {
            const QPointF at = c + QPointF(dx * rx, dy * ry);
            p.setBrush(QColor(70, 160, 70));
            // Qt measures pie angles in sixteenths of a degree. This pie starts at 30° and sweeps
            // 330°, leaving a 30° notch. Each pad is flattened to 0.4 of its width.
            p.drawPie(QRectF(at.x() - w * r, at.y() - w * r * 0.4, 2 * w * r, 2 * w * r * 0.4),
                      30 * 16, 330 * 16);
        }
    }

    if (s.carrotPatch) {
        // Brown earth in rows.
        const QRectF patch(w * 0.46, h * 0.72, w * 0.5, h * 0.22);
        p.setBrush(QColor(140, 95, 60));
        p.setPen(QPen(QColor(110, 70, 40), w / 200));
        p.drawRoundedRect(patch, w * 0.03, w * 0.03);
        p.setPen(QPen(QColor(105, 68, 40), w / 150, Qt::SolidLine, Qt::RoundCap));
        // Three furrows at a quarter, a half and three quarters of the patch's height, set in 0.02
        // w from each side.
        for (int i = 1; i <= 3; ++i) {
            const double y = patch.top() + patch.height() * i / 4;
            p.drawLine(QPointF(patch.left() + w * 0.02, y), QPointF(patch.right() - w * 0.02, y));
        }
    }
}

}  // namespace

QImage paintScene(const Scene& s, const QHash<QString, QImage>& emoji, QSize size) {
    // Not filled first: the sky's fillRect in paintGround covers every pixel.
    QImage img(size, QImage::Format_RGB32);
    const double w = size.width(), h = size.height();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintGround(p, s, w, h);
    // Maps a fraction of the picture to pixels.
    const auto at = [&](QPointF f) { return QPointF(f.x() * w, f.y() * h); };

    // Paths of jumps and flights: white dots.
    for (const Path& path : s.paths) {
        QPen pen(QColor(255, 255, 255, 230), h / 90, Qt::DotLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc(at(path.from), at(path.peak), at(path.to)));
    }
    if (s.windLines) {
        p.setPen(QPen(QColor(255, 255, 255, 200), h / 100, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 4; ++i) {
            const double y = h * (0.14 + 0.1 * i), x = w * (0.22 + 0.05 * (i % 2));
            QPainterPath g(QPointF(x, y));
            g.cubicTo(x + w * 0.15, y - h * 0.05, x + w * 0.25, y + h * 0.05, x + w * 0.4, y);
            p.drawPath(g);
        }
    }
    // Drawn only when both ends are set. The two control points are pushed ±0.03 w sideways at a
    // third and two thirds of the drop, so the string curves gently instead of running straight.
    if (s.stringFrom && s.stringTo) {
        p.setPen(QPen(QColor(70, 60, 60), h / 200));
        p.setBrush(Qt::NoBrush);
        const QPointF a = at(*s.stringFrom), b = at(*s.stringTo);
        QPainterPath str(a);
        str.cubicTo(a + QPointF(w * 0.03, (b.y() - a.y()) / 3),
                    b - QPointF(w * 0.03, (b.y() - a.y()) / 3), b);
        p.drawPath(str);
    }

    // The cast, each with its shadow on the ground or its ripples on the water.
    for (const Actor& a : s.actors) {
        const QPointF c = at(a.at);
        const double hh = a.size * h;
        // The foot is 0.46 of the height below the centre, just above the image's bottom edge.
        const QPointF foot(c.x(), c.y() + hh * 0.46);
        p.setPen(Qt::NoPen);
        // Floating actors get two white ripple rings of 0.3 and 0.6 of their height instead of a
        // shadow.
        if (a.floating) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 255, 255, 170), h / 150));
            for (int k = 1; k <= 2; ++k) p.drawEllipse(foot, hh * 0.3 * k, hh * 0.07 * k);
        } else if (a.at.y() + a.size / 2 > s.horizon) {
            p.setBrush(QColor(0, 0, 0, 40));
            p.drawEllipse(foot, hh * 0.32, hh * 0.07);
        }
        // The shadow or ripples are drawn even if this lookup finds no image.
        drawEmoji(p, emoji.value(QString::fromUtf8(a.emoji)), c, hh, a.mirrored, a.tilt);
    }

    // A speech bubble: a white oval with its tail towards the speaker, the thing said inside.
    if (s.said) {
        const QPointF c = at(s.bubble), to = at(s.speaker);
        const double rx = w * 0.12, ry = h * 0.11;
        const QPointF d = to - c;
        const double len = std::hypot(d.x(), d.y());
        // u points from the bubble towards the speaker, and n is perpendicular to it. If the two
        // coincide, the tail points straight down.
        const QPointF u = len > 0 ? d / len : QPointF(0, 1);
        const QPointF n(-u.y(), u.x());
        QPainterPath bubble;
        bubble.addEllipse(c, rx, ry);
        QPainterPath tail(c + n * ry * 0.35);
        // The tail tip stops short of the speaker at whichever is nearer: 85% of the distance, or
        // the distance less 0.03 h. With h = 600 and len = 100 that is 82, not 85.
        tail.lineTo(c + u * std::min(len * 0.85, len - h * 0.03));
        tail.lineTo(c - n * ry * 0.35);
        tail.closeSubpath();
        // Uniting the two shapes lets one outline run around the oval and the tail, with no line
        // across the tail's base.
        bubble = bubble.united(tail);
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(60, 60, 60), h / 150));
        p.drawPath(bubble);
        // The thing said is drawn at 1.25 times the oval's vertical radius, centred in the bubble.
        drawEmoji(p, emoji.value(QString::fromUtf8(s.said)), c, ry * 1.25, false, 0);
    }

    // Ends painting before the image is returned.
    p.end();
    return img;
}

}  // namespace demo
