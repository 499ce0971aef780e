#pragma once
// A main program on the simulated platform with word lists of the test's choosing, and the
// ways into the word screens.

#include <gtest/gtest.h>

#include "shell/SoundChannel.h"
#include "shell/WordFile.h"
#include "support/SimApp.h"

namespace bs::test {

// A word file of 999 records: the words packed from record 1, then free slots; `after`
// words stand after the first free slot.
inline QByteArray wordList(const QStringList& words, const QStringList& after = {}) {
    QByteArray b;
    int n = 0;
    auto add = [&](const QString& w) {
        WordRecord r = WordRecord::withWord(w);
        b.append(r.bytes.data(), kRecordBytes);
        ++n;
    };
    for (const QString& w : words) add(w);
    if (n < kRecordsPerFile) add(kEmptySlot);
    for (const QString& w : after) add(w);
    while (n < kRecordsPerFile) add(kEmptySlot);
    return b;
}

// n distinct words: "W1", "W2", ...
inline QStringList numberedWords(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QString("W%1").arg(i);
    return out;
}

inline QString recordingOf(const QString& word) {
    return "c:\\twdemo\\av\\" + word + ".wav";
}

struct WordsFixture : ::testing::Test {
    explicit WordsFixture(SimOptions o = {}) : app(o) {}
    void SetUp() override {
        // The word files of a first run, so start-up writes nothing.
        for (const QString& f : {wordfile::kDatabase1, wordfile::kDatabase2, wordfile::kSpare,
                                 wordfile::kTemplate, wordfile::kMyDatabase})
            app.writeFile(f, wordList({"CLOWN"}));
        // The silent recording that cuts off a sound, as short as the real one.
        app.writeWav(SoundChannel::kBlank, 0.001);
        app.start();
    }
    // Database d ("1", "2", "5") holding these words, each with a recording of `seconds`.
    void setList(const QString& file, const QStringList& words, double seconds = 1.0) {
        app.writeFile(file, wordList(words));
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
