#pragma once
// The story's pictures: for each page a painted place (sky, hills, grass, the pond, the
// carrot patch) with the story's animals and things on it, drawn from the same colour
// emoji as the words' pictures, and a speech bubble or the path of a hop where the
// sentence has one. No letters appear.

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "layouts/ReaderDesigns.h"

namespace demo {

// Places and sizes are fractions of the picture: x of its width, y and size of its height.
struct Actor {
    const char* emoji;  // UTF-8
    QPointF at;         // the centre
    double size = 0.3;  // height
    bool mirrored = false;
    double tilt = 0;        // degrees, clockwise
    bool floating = false;  // on the water: ripples instead of a shadow
};

// A dotted path of a jump or a flight, from `from` over `peak` to `to`.
struct Path {
    QPointF from, peak, to;
};

enum class Sky { Dawn, Day, Night };

struct Scene {
    Sky sky = Sky::Day;
    double horizon = 0.62;  // where the grass begins
    bool pond = false;      // a pond across the lower middle
    bool bigPond = false;   // the pond fills most of the ground
    bool hill = false;      // a big hill rising on the right
    bool carrotPatch = false;
    bool clouds = false;
    std::vector<Actor> actors{};  // drawn in this order
    // A speech bubble holding an emoji, its tail pointing at `speaker`.
    const char* said = nullptr;
    QPointF bubble{}, speaker{};
    std::vector<Path> paths{};
    // A balloon's string, from the balloon's knot down to a hand or a roof.
    std::optional<QPointF> stringFrom{}, stringTo{};
    bool windLines = false;  // gusts blowing to the right
};

// Pages 1 to 20.
const std::vector<Scene>& storyScenes();
// Every emoji the scenes use, so they can be drawn beforehand (fonts: main thread only).
std::vector<QString> sceneEmoji();
// Paints one page. `emoji` holds the drawn emoji by their text (see renderEmoji).
QImage paintScene(const Scene& scene, const QHash<QString, QImage>& emoji, QSize size);

// The size of the story's pictures: the 800x600 reader shows them at their own size in the
// room between its buttons and its sentence; the larger editions stretch them.
inline const QSize kStoryPictureSize{bs::kStoryPictureWidth, bs::kStoryPictureHeight};

}  // namespace demo
