#pragma once
// A main program with the voices of Random Letters, its letter show and the typing test,
// and a US/UK setting in "wd.ddt", for the tests of those screens.

#include <gtest/gtest.h>

#include <QDir>

#include "shell/Conventions.h"
#include "shell/WordFile.h"
#include "support/SimApp.h"

namespace bs::test {

struct Heard {
    double time;
    QString mode, path, result;
};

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

// Record 1 of "wd.ddt" with the given accentLetter (a blank or zero byte: no setting).
inline void setAccent(SimApp& app, char accent) {
    WordRecord r = WordRecord::withWord("CLOWN");
    r.bytes[12] = accent;
    app.writeFile(wordfile::kDatabase1, QByteArray(r.bytes.data(), kRecordBytes));
}

// "wd.ddt" that cannot be opened: a folder stands in its place.
inline void makeWordFileUnreadable(SimApp& app) {
    QFile::remove(app.host(wordfile::kDatabase1));
    QDir().mkpath(app.host(wordfile::kDatabase1));
}

class LetterScreens : public ::testing::Test {
  protected:
    SimApp app;

    void SetUp() override {
        installVoices(app);
        setAccent(app, 'A');
        app.start();
    }

    // Main menu A, then the ABC 123 menu's R.
    void openRandomLetters() {
        app.key("frmMain", 'a');
        app.key("frmABC", 'r');
    }

    size_t mark() { return app.sounds().size(); }
    std::vector<Heard> heardSince(size_t from) {
        std::vector<Heard> out;
        const auto all = app.sounds();
        for (size_t i = from; i < all.size(); ++i)
            out.push_back({all[i].time, all[i][1], all[i][2], all[i][3]});
        return out;
    }
    // "mode path result" lines, for compact comparisons.
    QStringList linesSince(size_t from) {
        QStringList out;
        for (const Heard& h : heardSince(from)) out << h.mode + ' ' + h.path + ' ' + h.result;
        return out;
    }
    QString caption(const QString& screen, const QString& label) {
        return app.screen(screen).caption(label);
    }
    bool shown(const QString& screen, const QString& label) {
        return app.screen(screen).shown(label);
    }
};

}  // namespace bs::test
