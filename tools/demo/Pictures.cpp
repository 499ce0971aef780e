/*
 * Draws a word's picture and its bouncing clip from one emoji image. renderEmoji turns emoji text
 * into a cropped transparent image, and drawScene paints that image over a ground coloured by a
 * hash of the seed. picture uses drawScene for a single still frame. writeVideo calls it once per
 * frame and streams the raw frames into an ffmpeg process. Both writers put their output beside
 * the target with a ".part" suffix and rename it into place only once writing succeeds.
 */
#include "Pictures.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <random>

namespace demo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Hashes each UTF-16 unit of the seed. drawScene takes the hue from the result modulo 360 and also
// seeds the bubbles' generator with it, so a word always gets the same colours and bubble layout.
quint32 seedOf(const QString& s) {
    quint32 h = 2166136261u;  // FNV-1a: the same colours on every machine
    for (QChar c : s) h = (h ^ c.unicode()) * 16777619u;
    return h;
}

// Works on the local 8-bit encoding of both names and returns true only when std::rename reports
// success.
bool renameInto(const QString& part, const QString& path) {
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) ==
           0;
}

// An eight-pointed star in 45° steps whose radius alternates between r and 0.28 r: long points at
// 0°, 90°, 180° and 270°, short ones between them.
QPainterPath sparkle(QPointF c, double r) {
    QPainterPath p;
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        const double rr = i % 2 ? r * 0.28 : r;
        const QPointF q = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

// One picture of the scene at time t; `moving` false gives the still picture.
void drawScene(QPainter& p, QSize size, const QImage& emoji, const QString& seed, double t,
               bool moving) {
    const double w = size.width(), h = size.height();
    // For example, a hash of 1000 gives hue 280. The ground, bubbles and sparkles all derive from
    // this one value, so they stay the same from frame to frame.
    const quint32 s = seedOf(seed);
    const int hue = int(s % 360);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // Pale at the centre, deeper towards the edges, ending 30° further round the colour wheel. The
    // radius is 0.75 of the longer side, so the corners reach close to the last stop.
    QRadialGradient ground(QPointF(w / 2, h * 0.45), std::max(w, h) * 0.75);
    ground.setColorAt(0, QColor::fromHsv(hue, 40, 255));
    ground.setColorAt(0.55, QColor::fromHsv(hue, 120, 250));
    ground.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 210, 215));
    p.fillRect(QRectF(0, 0, w, h), ground);

    // Soap bubbles drifting up.
    std::mt19937 rng(s);
    // The generator is reseeded on every call and draws r, x, speed and y in that fixed order for
    // each bubble. Each frame therefore gets the same bubbles, shifted only by speed × t. Changing
    // the order of the draws changes every layout.
    std::uniform_real_distribution<double> u(0, 1);
    p.setPen(QPen(QColor(255, 255, 255, 110), std::max(1.0, w / 320)));
    for (int i = 0; i < 14; ++i) {
        const double r = h * (0.03 + 0.07 * u(rng));
        const double x = w * u(rng);
        const double speed = h * (0.05 + 0.1 * u(rng));
        double y = h * u(rng) - (moving ? speed * t : 0);
        // A double fmod wraps y into [-r, h + r) even when y is negative. With h = 360, r = 20 and
        // y = -50, the result is 330: a bubble that leaves at the top comes back in at the bottom.
        y = std::fmod(std::fmod(y, h + 2 * r) + h + 2 * r, h + 2 * r) - r;
        p.setBrush(QColor(255, 255, 255, 45));
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // The thing itself: springs in, then bounces and sways.
    const double grow = moving ? std::min(1.0, t / 0.5) : 1.0;
    // Zero at grow 0 and at grow 1, and largest in between. At grow 0.5 it is 1.125, which makes
    // the scale 0.65 × 1.125 ≈ 0.73 at t = 0.25 s.
    const double pop = 1 + 0.25 * std::sin(grow * kPi) * (1 - grow);  // a little overshoot
    // Grows from 0.3 to 1 over the first half second, times the pop, times a 5% pulse at 1.8 Hz.
    // The still picture always uses 1.
    const double scale = (moving ? 0.3 + 0.7 * grow : 1.0) * pop *
                         (moving ? 1 + 0.05 * std::sin(2 * kPi * 1.8 * t) : 1);
    // |sin| at 0.9 Hz gives 1.8 bounces a second, up to 8% of the height. The tilt shares that
    // frequency, so the thing leans one way on one bounce and the other way on the next.
    const double lift = moving ? std::fabs(std::sin(2 * kPi * 0.9 * t)) * h * 0.08 * grow : 0;
    const double tilt = moving ? 7 * std::sin(2 * kPi * 0.9 * t) * grow : 0;
    const double size0 = h * 0.66;
    const QPointF centre(w / 2, h * 0.48 - lift);

    // Its shadow on the ground, smaller while it is up in the air.
    const double shadowW = size0 * 0.42 * scale * (1 - lift / (h * 0.2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(QPointF(w / 2, h * 0.48 + size0 * 0.47), shadowW, shadowW * 0.16);

    if (!emoji.isNull()) {
        p.save();
        p.translate(centre);
        p.rotate(tilt);
        p.scale(scale, scale);
        // The width follows the emoji's aspect ratio. The image is drawn centred on the origin, so
        // the tilt and scale act about its centre. A non-null image has a non-zero height.
        const double ew = size0 * emoji.width() / emoji.height();
        p.drawImage(QRectF(-ew / 2, -size0 / 2, ew, size0), emoji);
        p.restore();
    }

    // Sparkles around it, twinkling.
    for (int i = 0; i < 6; ++i) {
        // Six sparkles sit on an ellipse around the thing's rest centre, half a step apart plus
        // 0.4 rad. They do not follow the lift.
        const double a = 2 * kPi * (i + 0.5) / 6 + 0.4;
        const QPointF at(w / 2 + std::cos(a) * w * 0.36, h * 0.48 + std::sin(a) * h * 0.38);
        // When moving, each sparkle uses the positive half of a 1.1 Hz sine, offset by 1.7 rad per
        // sparkle. When still, the sizes alternate between 0.5 and 1.
        const double k =
            moving ? std::max(0.0, std::sin(2 * kPi * 1.1 * t + i * 1.7)) : 0.5 + 0.5 * (i % 2);
        // While moving, a sparkle sits at or near zero for about half of each cycle and is simply
        // not drawn then.
        if (k <= 0.05) continue;
        p.setBrush(QColor::fromHsv((hue + 60 * i) % 360, 90, 255, 230));
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
        p.drawPath(sparkle(at, h * 0.045 * k));
    }
}

}  // namespace

QImage renderEmoji(const QString& emojiText, int px) {
    // The font draws its colour pictures without the emoji presentation selector, and
    // measures text that holds one as empty.
    QString emoji = emojiText;
    emoji.remove(QChar(0xFE0F));
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(px);
    const QFontMetrics fm(font);
    const QRect box = fm.boundingRect(emoji);
    // Adds a 4 px margin on every side, and draws offset so that the measured box starts at (4,
    // 4). This keeps glyph parts outside the measured box from being cut off before the crop.
    QImage img(box.width() + 8, box.height() + 8, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(font);
    p.drawText(QPointF(4 - box.left(), 4 - box.top()), emoji);
    p.end();
    // Crop to what was drawn.
    QRect used;
    // Keeps the bounding box of every pixel with alpha above 8. If none qualifies, the function
    // returns a null image, which drawScene and writeVideo treat as no emoji.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 8) used |= QRect(x, y, 1, 1);
    return used.isEmpty() ? QImage() : img.copy(used);
}

QImage picture(const QImage& emoji, const QString& seed, QSize size) {
    // Not filled first: the ground gradient in drawScene covers every pixel.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    drawScene(p, size, emoji, seed, 0, false);
    return img;
}

bool writeJpeg(const QImage& image, const QString& path) {
    const QString part = path + ".part";
    QImageWriter w(part, "jpg");
    w.setQuality(90);
    // Returns false if either the JPEG write or the rename fails.
    return w.write(image) && renameInto(part, path);
}

QString writeVideo(const QString& ffmpeg, const VideoPlan& plan, const QString& path) {
    const QString part = path + ".part";
    const QString dims = QStringLiteral("%1x%2").arg(plan.size.width()).arg(plan.size.height());
    const QString seconds = QString::number(plan.seconds);
    // Input 0 is raw rgb24 frames of the plan's size and frame rate, read from the process's
    // stdin.
    QStringList args{"-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo",
                     "-pix_fmt", "rgb24",     "-s",    dims, "-r", QString::number(plan.fps),
                     "-i",       "pipe:0"};
    // Without a sound file, a silent 22050 Hz mono source becomes input 1, so the AVI always has
    // an audio track.
    if (plan.soundPath.isEmpty()) {
        args << "-f"
             << "lavfi"
             << "-i"
             << "anullsrc=r=22050:cl=mono";
        args << "-map"
             << "0:v"
             << "-map"
             << "1:a";
    } else {
        // The sound is delayed 300 ms on all channels and padded with endless silence. The "-t"
        // option below then cuts both streams to the clip's length.
        args << "-i" << plan.soundPath;
        args << "-filter_complex"
             << "[1:a]adelay=300:all=1,apad[a]"
             << "-map"
             << "0:v"
             << "-map"
             << "[a]";
    }
    // MPEG-4 video and PCM sound in AVI: what GStreamer's avidemux and libav decoders play.
    args << "-t" << seconds << "-c:v"
         << "mpeg4"
         << "-q:v"
         << "4"
         << "-vtag"
         << "XVID"
         << "-pix_fmt"
         << "yuv420p"
         << "-c:a"
         << "pcm_s16le"
         << "-ar"
         << "22050"
         << "-ac"
         << "1"
         << "-f"
         << "avi" << part;

    QProcess proc;
    // Merges stdout and stderr, so one readAll at the end returns the whole error log.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(ffmpeg, args);
    if (!proc.waitForStarted()) return "cannot start " + ffmpeg;
    // For example, 5 s at 20 fps gives 100 frames.
    const int frames = int(std::lround(plan.seconds * plan.fps));
    // RGB888 matches rgb24. Rows go out one scanline at a time, width × 3 bytes each, because
    // QImage pads every scanline to a multiple of 4 bytes.
    QImage frame(plan.size, QImage::Format_RGB888);
    for (int k = 0; k < frames; ++k) {
        // Cleared to black every frame. With a null emoji no scene is drawn at all, which gives
        // the plain dark clip.
        frame.fill(Qt::black);
        if (!plan.emoji.isNull()) {
            QPainter p(&frame);
            drawScene(p, plan.size, plan.emoji, plan.seed, double(k) / plan.fps, true);
        }
        for (int y = 0; y < frame.height(); ++y)
            proc.write(reinterpret_cast<const char*>(frame.constScanLine(y)), frame.width() * 3);
        // Waits until each frame has drained into the pipe before rendering the next, so buffered
        // data stays at about one frame. If a single wait takes longer than 30 s, it moves on.
        while (proc.bytesToWrite() > 0)
            if (!proc.waitForBytesWritten(30000)) break;
    }
    // Closing stdin tells ffmpeg the input has ended so it can finish the file.
    proc.closeWriteChannel();
    proc.waitForFinished(120000);
    const QString log = QString::fromLocal8Bit(proc.readAll()).trimmed();
    // On a crash or a non-zero exit, the partial file is removed and the merged log is returned.
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        QFile::remove(part);
        return "ffmpeg failed: " + log;
    }
    if (!renameInto(part, path)) return "cannot rename " + part;
    return {};
}

}  // namespace demo
