#pragma once
// A small MJPEG AVI made from JPEG frames: the RIFF layout a player reads (main header,
// one video stream, the frames in the movie list, an index), no encoder needed.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <vector>

namespace bs::test {

inline QByteArray jpegFrame(QSize size, const QColor& colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

inline QByteArray mjpegAvi(int frames, quint32 usPerFrame, QSize size = {32, 24}) {
    auto u32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](QByteArray& b, quint16 v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    auto chunk = [&](const char* id, const QByteArray& data) {
        QByteArray c(id, 4);
        u32(c, quint32(data.size()));
        c += data;
        if (data.size() % 2) c.append('\0');
        return c;
    };
    auto list = [&](const char* type, const QByteArray& data) {
        return chunk("LIST", QByteArray(type, 4) + data);
    };
    std::vector<QByteArray> jpegs;
    quint32 biggest = 0;
    for (int i = 0; i < frames; ++i) {
        jpegs.push_back(jpegFrame(size, QColor::fromHsv((i * 40) % 360, 200, 220)));
        biggest = std::max(biggest, quint32(jpegs.back().size()));
    }
    const quint32 w = quint32(size.width()), h = quint32(size.height());

    QByteArray avih;
    u32(avih, usPerFrame);
    u32(avih, biggest * (1000000 / std::max(1u, usPerFrame) + 1));
    u32(avih, 0);
    u32(avih, 0x10);  // has an index
    u32(avih, quint32(frames));
    u32(avih, 0);
    u32(avih, 1);
    u32(avih, biggest);
    u32(avih, w);
    u32(avih, h);
    for (int i = 0; i < 4; ++i) u32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    u32(strh, 0);
    u32(strh, usPerFrame);  // scale / rate: seconds a frame
    u32(strh, 1000000);
    u32(strh, 0);
    u32(strh, quint32(frames));
    u32(strh, biggest);
    u32(strh, 0xFFFFFFFF);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    u16(strh, quint16(w));
    u16(strh, quint16(h));

    QByteArray strf;
    u32(strf, 40);
    u32(strf, w);
    u32(strf, h);
    u16(strf, 1);
    u16(strf, 24);
    strf.append("MJPG", 4);
    u32(strf, w * h * 3);
    for (int i = 0; i < 4; ++i) u32(strf, 0);

    const QByteArray hdrl =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray movi;
    QByteArray idx;
    for (const QByteArray& j : jpegs) {
        idx.append("00dc", 4);
        u32(idx, 0x10);                      // a key frame
        u32(idx, quint32(4 + movi.size()));  // from the "movi" type
        u32(idx, quint32(j.size()));
        movi += chunk("00dc", j);
    }
    QByteArray body("AVI ", 4);
    body += hdrl + list("movi", movi) + chunk("idx1", idx);
    return chunk("RIFF", body);
}

// The clip as a writer that cannot seek back leaves it (an AVI written to a pipe): the
// main header and the stream header give 0 frames.
inline QByteArray withoutFrameCount(QByteArray avi) {
    const QByteArray zero(4, '\0');
    avi.replace(48, 4, zero);   // avih: total frames
    avi.replace(140, 4, zero);  // strh: length
    return avi;
}

}  // namespace bs::test
