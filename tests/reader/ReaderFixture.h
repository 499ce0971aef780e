#pragma once
// The story reader on the simulated platform, with a story installed page by page.

#include <QBuffer>
#include <QImage>
#include <set>

#include "layouts/ReaderDesigns.h"
#include "reader/Reader.h"
#include "reader/Story.h"
#include "support/SimApp.h"

namespace bs::test {

inline SimOptions readerOptions(Edition e = Edition::E1280) {
    SimOptions o;
    o.edition = e;
    o.program = &readerProgram();
    return o;
}

// A reader with the helpers the tests share; tests that need several make their own.
class ReaderSim {
  public:
    explicit ReaderSim(Edition e = Edition::E1280) : a(readerOptions(e)) {}

    // The story's files: a picture of every page but the missing ones, each page's narration
    // (narration seconds long) and every word recording (word seconds long).
    void installStory(const std::set<int>& missing = {}, double narration = 2.0,
                      double word = 0.5) {
        QImage img(kStoryPictureWidth, kStoryPictureHeight, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        for (int p = 1; p <= kStoryPages; ++p) {
            if (!missing.count(p)) a.writeFile(storyPicturePath(p), png);
            a.writeWav(storyNarrationPath(p), narration);
        }
        for (const StoryRecording& r : storyRecordings())
            a.writeWav(storyRecordingPath(r.stem), word);
        a.writeWav(SoundChannel::kBlank, 0.05);
    }
    void removePicture(int page) { QFile::remove(a.host(storyPicturePath(page))); }

    // From the start to a reading screen by the menu's keys: the time it opened.
    double open(char kind, char mode) {
        a.start();
        a.key(readerScreen::kMenu, kind);
        a.key(readerScreen::kMenu, mode);
        return a.now();
    }
    QString text(const QString& screen) { return a.screen(screen).caption(pageViewCtl::kText); }
    int state(const QString& screen, const QString& label) {
        return a.screen(screen).number(label);
    }
    QStringList shown() { return a.shownScreens(); }
    // Time of the first request of a recording since a mark; -1 when there was none.
    double heardAt(size_t mark, const QString& path, const QString& result = "started") {
        for (const Heard& h : a.heardSince(mark))
            if (h.path == path && (result.isEmpty() || h.result == result)) return h.time;
        return -1;
    }
    int requests(size_t mark, const QString& path) {
        int n = 0;
        for (const Heard& h : a.heardSince(mark)) n += h.path == path;
        return n;
    }
    QStringList programsStarted() { return a.sim().programsStarted; }
    QString programFile(const char* name) { return a.sim().drive().programDir() + '/' + name; }
    void runTo(double t) { a.run(t - a.now()); }
    int speedModeOf(const QString& screen) {
        return dynamic_cast<ReadingScreen&>(a.screen(screen)).speedMode();
    }

    SimApp a;
};

class ReaderFixture : public ::testing::Test, public ReaderSim {
  protected:
    explicit ReaderFixture(Edition e = Edition::E1280) : ReaderSim(e) {}
};

}  // namespace bs::test
