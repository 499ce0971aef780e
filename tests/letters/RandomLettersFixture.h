#pragma once
// A main program with the voices of Random Letters, its letter show and the typing test,
// and a US/UK setting in "wd.ddt", for the tests of those screens.

#include <gtest/gtest.h>

#include <QDir>

#include "shell/Conventions.h"
#include "shell/WordFile.h"
#include "support/SimApp.h"

namespace bs::test {

// Lengths of the recordings, in seconds.
struct VoiceLengths {
    double letter = 0.5;
    double praise = 1.0;
    double wrong = 0.8;
    double prompt = 1.0;  // typein.wav, the switch and friends confirmations
    double help = 2.0;
};

inline void installVoices(SimApp& app, const VoiceLengths& v = {}) {
    for (char c = 'A'; c <= 'Y'; ++c)
        app.writeWav(QString("c:\\twdemo\\wv\\%1.wav").arg(c), v.letter);
    for (const char* z : {"fz", "fze", "Z", "Ze"})
        app.writeWav(QString("c:\\twdemo\\wv\\%1.wav").arg(z), v.letter);
    for (int i = 1; i <= kPraiseSoundCount; ++i) app.writeWav(praiseSound(i), v.praise);
    for (int i = 1; i <= kWrongKeySoundCount; ++i) app.writeWav(wrongKeySound(i), v.wrong);
    for (const char* p : {"typein", "loweron", "upperon", "friendson", "friendsoff"})
        app.writeWav(QString("c:\\twdemo\\wv\\%1.wav").arg(p), v.prompt);
    app.writeWav("c:\\twdemo\\wv\\Helplet2.wav", v.help);
    app.writeWav("c:\\twdemo\\wv\\blank.wav", 0.05);
}

// The voices and a US setting in place, then the program started at its main menu.
inline void startWithVoices(SimApp& app, const VoiceLengths& v = {}) {
    installVoices(app, v);
    setAccent(app, 'A');
    app.start();
}

// From the main menu to Random Letters (upper case): main menu A, then the ABC 123 menu's R.
inline void enterRandomLetters(SimApp& app) {
    app.key("frmMain", 'a');
    app.key("frmABC", 'r');
}

// A program of its own (another clock or other voice lengths than the fixture's), started
// and at Random Letters.
inline void startAtRandomLetters(SimApp& app, const VoiceLengths& v = {}) {
    startWithVoices(app, v);
    enterRandomLetters(app);
}

// "wd.ddt" that cannot be opened: a folder stands in its place.
inline void makeWordFileUnreadable(SimApp& app) {
    QFile::remove(app.host(wordfile::kDatabase1));
    QDir().mkpath(app.host(wordfile::kDatabase1));
}

class LetterScreens : public ::testing::Test {
  protected:
    SimApp app;

    void SetUp() override { startWithVoices(app); }

    void openRandomLetters() { enterRandomLetters(app); }

    size_t mark() { return app.soundMark(); }
    std::vector<Heard> heardSince(size_t from) { return app.heardSince(from); }
    QStringList linesSince(size_t from) { return app.soundLinesSince(from); }
    QString caption(const QString& screen, const QString& label) {
        return app.screen(screen).caption(label);
    }
    bool shown(const QString& screen, const QString& label) {
        return app.screen(screen).shown(label);
    }
};

}  // namespace bs::test
