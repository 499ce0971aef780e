// The schedule of the story's word cues: the story reader run on the simulated platform
// (exact virtual time) through a whole story in automatic word reading at Normal, as the
// outside benchmark runs the real reader. Prints one line a word recording asked for:
// the page, the seconds since the first cue, and the recording.
//
//   bs_cue_schedule <drive>
#include <QApplication>
#include <cstdio>

#include "layouts/ReaderDesigns.h"
#include "platform/SimPlatform.h"
#include "reader/Story.h"
#include "shell/App.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QString drive = QString::fromLocal8Bit(argv[1]);
    bs::SimPlatform sim(drive, drive + "/programs", 0.0);
    sim.setScreenSize(bs::editionInfo(bs::Edition::E1280).screen);
    bs::App app(sim, bs::Edition::E1280, bs::readerProgram());
    app.start();
    sim.runFor(1);
    for (int ch : {'w', 'a'}) {
        bs::Screen* menu = app.find(bs::readerScreen::kMenu);
        if (!menu || !menu->isLoaded()) {
            for (const bs::TraceEvent& e : sim.trace().events())
                std::fprintf(stderr, "%.3f %s\n", e.time, qPrintable(e.fields.join(" ")));
            return 2;
        }
        menu->deliverKey(ch);
        sim.runFor(0.5);
    }
    // Until the reading is over and the menu is back (a whole story is a few minutes).
    bs::Screen* menu = app.find(bs::readerScreen::kMenu);
    for (int i = 0; i < 1800 && !menu->isShown(); ++i) sim.runFor(1);
    // Which page each cue belongs to, from the story itself.
    std::vector<int> pageOfCue;
    for (const bs::StoryPage& p : bs::storyPages())
        pageOfCue.insert(pageOfCue.end(), p.cues.size(), p.number);
    const QString story = bs::storyRecordingPath(QString()).section('/', 0, -2).toLower();
    double first = -1;
    size_t n = 0;
    for (const bs::TraceEvent& e : sim.trace().named("sound")) {
        const QString path = e[2];
        if (!path.toLower().startsWith(story)) continue;
        if (first < 0) first = e.time;
        std::printf("%d\t%.4f\t%s\n", n < pageOfCue.size() ? pageOfCue[n] : 0, e.time - first,
                    qPrintable(path));
        ++n;
    }
    return n ? 0 : 1;
}
