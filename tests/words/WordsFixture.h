#pragma once
// A main program on the simulated platform with word lists of the test's choosing, and the
// ways into the word screens.

#include <gtest/gtest.h>

#include "shell/SoundChannel.h"
#include "shell/WordFile.h"
#include "support/SimApp.h"
#include "support/WordFiles.h"

namespace bs::test {

inline QString recordingOf(const QString& word) {
    return "c:\\twdemo\\av\\" + word + ".wav";
}

struct WordsFixture : ::testing::Test {
    explicit WordsFixture(SimOptions o = {}) : app(o) {}
    void SetUp() override {
        // The word files of a first run, so start-up writes nothing.
        for (const QString& f : {wordfile::kDatabase1, wordfile::kDatabase2, wordfile::kSpare,
                                 wordfile::kTemplate, wordfile::kMyDatabase})
            app.writeFile(f, wordFile({"CLOWN"}));
        // The silent recording that cuts off a sound, as short as the real one.
        app.writeWav(SoundChannel::kBlank, 0.001);
        app.start();
    }
    // Database d ("1", "2", "5") holding these words, each with a recording of `seconds`.
    void setList(const QString& file, const QStringList& words, double seconds = 1.0) {
        app.writeFile(file, wordFile(words));
        for (const QString& w : words)
            if (auto p = wordMediaPath(w, MediaKind::Recording)) app.writeWav(*p, seconds);
    }
    QByteArray selected() { return app.readFile(wordfile::kSelected).left(kWordWidth); }
    Screen& screen(const QString& name) { return app.screen(name); }
    QString caption(const QString& s, const QString& l) { return screen(s).caption(l); }
    bool shown(const QString& s, const QString& l) { return screen(s).shown(l); }
    SimApp app;
};

}  // namespace bs::test
