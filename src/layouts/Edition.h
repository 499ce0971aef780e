#pragma once
// The three layout editions and what differs between them beyond geometry: program files,
// screen and window sizes.

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace bs {

enum class Edition { E1280 = 0, E1024 = 1, E800 = 2 };

struct EditionInfo {
    Edition edition;
    const char* program;        // the executable of the main program, "brsprout2"
    const char* readerProgram;  // the executable of the story reader, "talemill3"
    QString mainFile;           // its drive path, as the hand-over names it
    QString readerFile;         // the story reader of the same edition
    QSize screen;               // the screen it is made for, in pixels
    QSize windowTwips;          // its windows, in twips
};

const EditionInfo& editionInfo(Edition e);

// A place in twips: left, top, width x height.
struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
};

// A value of the 1280x1024 edition with what differs in the smaller ones. Where no value
// is given for a smaller edition, places are scaled from the 1280x1024 one (so they lie
// over the same painted item of that edition's picture) and other values are kept.
template <class T>
struct PerEdition {
    T big{};
    std::optional<T> mid{};
    std::optional<T> small{};
};

// 15 twips to a pixel.
inline int twipsToPixels(int twips) {
    return (twips + 7) / 15;
}
QRect toPixels(const Twips& t);
QSize windowPixels(Edition e);

// A 1280x1024 place scaled to the edition's window.
Twips scaleFromBig(const Twips& t, Edition e);
Twips placeFor(const PerEdition<Twips>& p, Edition e);

template <class T>
const T& valueFor(const PerEdition<T>& v, Edition e) {
    if (e == Edition::E1024 && v.mid) return *v.mid;
    if (e == Edition::E800 && v.small) return *v.small;
    return v.big;
}

}  // namespace bs
