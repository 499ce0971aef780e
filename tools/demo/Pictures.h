#pragma once
// The words' pictures and videos: a colour emoji from Debian's Noto Color Emoji font drawn
// big on a bright ground, still (JPEG) or bouncing (AVI). No letters appear: the picture
// must not give the spelling away.

#include <QImage>
#include <QString>

namespace demo {

// The emoji drawn `px` pixels high on a transparent ground. Uses the fonts: main thread only.
QImage renderEmoji(const QString& emoji, int px);

// The still picture. `seed` picks the ground's colours (the word, so each has its own).
QImage picture(const QImage& emoji, const QString& seed, QSize size);
bool writeJpeg(const QImage& image, const QString& path);

struct VideoPlan {
    QImage emoji;  // null: a plain dark clip ("no video")
    QString seed;
    QString soundPath;  // a WAV laid under the clip from 0.3 s, or empty for silence
    double seconds = 5;
    QSize size{480, 360};
    int fps = 20;
};
// Renders the frames (image drawing only: safe off the main thread) and has ffmpeg encode
// them as MPEG-4 video with PCM sound in an AVI file, written beside `path` and renamed
// into place. An error text, or empty on success.
QString writeVideo(const QString& ffmpeg, const VideoPlan& plan, const QString& path);

}  // namespace demo
