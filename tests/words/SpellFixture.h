#pragma once
// A started main program with word databases of a test's own, and the spelling screen
// opened the way its picker opens it: "datab.ddt" written, the screen shown, its first
// timer started.

#include <gtest/gtest.h>

#include "layouts/SpellDesign.h"
#include "shell/Conventions.h"
#include "support/SimApp.h"
#include "words/Spell.h"

namespace bs::test {

// A screen that only stands where another screen of the program will be.
class StandIn final : public Screen {
  public:
    StandIn(App& app, const QString& name) : Screen(app, design(name)) {}

  private:
    static ScreenDesign design(const QString& name) {
        ScreenDesign d;
        d.name = name;
        return d;
    }
};

inline const QString kSpell = QStringLiteral("frmSpell");

class SpellFixture : public ::testing::Test {
  protected:
    explicit SpellFixture(SimOptions o = {}) : a(o) {}
    void SetUp() override {
        a.start();
        if (!a.app().find("frmspellEn")) a.app().add<StandIn>(QStringLiteral("frmspellEn"));
    }

    // A database of these words (records after them free); every record carries `accent`.
    void writeDatabase(const QString& file, const QStringList& words, char accent = 'A') {
        QByteArray bytes;
        for (int n = 1; n <= spell::kRecords; ++n) {
            WordRecord r = WordRecord::withWord(n <= words.size() ? words[n - 1] : QString("1"));
            r.bytes[12] = accent;
            bytes.append(r.bytes.data(), kRecordBytes);
        }
        a.writeFile(file, bytes);
    }
    // Words of `length` letters each ("WAAX", "WABX" ...): distinct, letters only.
    static QStringList wordsOf(int count, int length = 4) {
        QStringList out;
        for (int i = 0; i < count; ++i) {
            QString w = QString("W") + QChar('A' + i / 26) + QChar('A' + i % 26);
            while (w.size() < length) w += 'X';
            out << w.left(length);
        }
        return out;
    }
    void choose(int database) {
        a.writeFile(
            wordfile::kSelected,
            QByteArray(WordRecord::withWord(QString::number(database)).bytes.data(), kRecordBytes));
    }
    // As the spelling picker does: write the choice, show the screen, start its Timer1.
    FrmSpell& open(int database = 1) {
        choose(database);
        Screen& menu = a.screen("frmMain");
        Screen& s = a.screen(kSpell);
        menu.hide();
        s.show();
        if (s.isLoaded()) s.timer(spellCtl::kSayTimer).setEnabled(true);
        a.run(0);
        return spell();
    }
    FrmSpell& spell() { return *a.app().get<FrmSpell>(kSpell); }
    Screen& screen() { return a.screen(kSpell); }
    QString line() { return screen().caption(spellCtl::kLine); }
    bool shown(const QString& control) { return screen().shown(control); }
    void key(int ch) { a.key(kSpell, ch); }
    void click(const QString& control) { a.click(kSpell, control); }
    // Keys one after another, `gap` seconds apart.
    void type(const QString& keys, double gap = 1.0) {
        for (QChar c : keys) {
            key(c.unicode());
            a.run(gap);
        }
    }
    // Media of a word: its recording (seconds), and its picture as a tiny JPEG.
    void wordRecording(const QString& word, double seconds = 1.0) {
        a.writeWav("c:\\twdemo\\av\\" + word + ".wav", seconds);
    }
    // Every letter voice and the praise voices at the given lengths.
    void voices(double letter = 0.5, double praise = 0.8) {
        for (char c = 'A'; c <= 'Y'; ++c) a.writeWav(QString("c:/twdemo/wv/%1.wav").arg(c), letter);
        for (const char* z : {"Z", "Ze", "fZe"})
            a.writeWav(QString("c:/twdemo/wv/%1.wav").arg(z), letter);
        for (int n = 1; n <= kPraiseSoundCount; ++n) a.writeWav(praiseSound(n), praise);
        for (int n = 1; n <= kWrongKeySoundCount; ++n) a.writeWav(wrongKeySound(n), 0.6);
    }

    // Types the current word in lower-case keys, a second apart, and waits out the praise
    // and the step to the next word.
    void spellCurrentWord(double after = 8) {
        const QString w = spell().currentWord().text.toLower();
        for (qsizetype i = 0; i < w.size(); ++i) {
            key(w[i].unicode());
            a.run(i + 1 < w.size() ? 1 : after);
        }
    }

    size_t mark() const { return a.soundMark(); }
    QStringList linesSince(size_t m) const { return a.soundLinesSince(m); }
    std::vector<Heard> heardSince(size_t m) const { return a.heardSince(m); }

    SimApp a;
};

}  // namespace bs::test
