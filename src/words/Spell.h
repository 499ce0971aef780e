#pragma once
// The spelling screen: one word of the chosen database at a time, its picture, a line of
// stars that fills with the letters typed, the word said aloud; after the last letter a
// praise, the word again and its video, then the next word. Levels restrict the words to a
// length; the screen can spell by itself, give a hint, show the word, and switch the video,
// the letter case and the friend voices.
//
// A word chooser lists the database's words to pick one, with the tools that edit the
// lists; a delete prompt takes the current word out of them.
//
// The screen's variables keep their values for the whole run; its controls start from
// their design at every visit.

#include "shell/Screen.h"
#include "words/SpellWords.h"
#include "words/WordChooser.h"

namespace bs {

class FrmSpell final : public Screen, private WordChooser::Game {
  public:
    explicit FrmSpell(App& app);

    // What the screen holds (for tests).
    int databaseNumber() const override { return databaseNumber_; }
    int wordIndex() const override { return wordIndex_; }
    const spell::WordEntry& currentWord() const { return table_.at(wordIndex_); }
    const spell::WordTable& table() const { return table_; }
    int letterPos() const { return letterPos_; }
    int levelFilter() const { return levelFilter_; }
    int levelSeen() const { return levelSeen_; }
    int smallDbCounter() const { return smallDbCounter_; }
    bool smallDatabase() const { return smallDbCounter_ <= 20; }
    int wordDone() const { return wordDone_; }
    int praiseIndex() const { return praiseIndex_; }
    int wrongKeyCount() const { return wrongKeyCount_; }
    int friendsOff() const { return friendsOff_; }
    int videoMode() const { return videoMode_; }
    int letterCase() const { return letterCase_; }
    int overlayState() const { return overlayState_; }
    int autoOneWord() const { return autoOneWord_; }
    int listFilled() const { return chooser_.listFilled(); }
    int returnIndex() const { return chooser_.returnIndex(); }
    // The file work of the chooser's tools and of the delete prompt (tests make it fail).
    ListTools& listTools() { return chooser_.listTools(); }

    // The longest a word video may hold the praise sequence, in ticks of a second.
    static constexpr int kLongestClipTicks = 60;

  private:
    void onLoad() override;
    void onUnload() override;
    void onKey(int ch) override;
    void onClick(const QString& control) override;
    void onDoubleClick(const QString& control) override;
    void onTick(const QString& timer) override;
    void onFocusIn(const QString& control) override;
    int onControlKey(const QString& control, int ch) override;
    void onMediaEnd(const QString& player) override;
    void onMediaError(const QString& player) override;

    // What the word chooser asks of the game.
    const spell::WordTable& reloadWords() override;
    void pickWord(int record) override;
    void restartLine(int record, int length, bool readRecord) override;
    void allLevels() override;
    void startOver() override;
    void toMainMenu(bool reset) override;

    void loadStep();
    void key(int ch);
    // Keys and buttons of the settings and the automatic spelling; false for another key.
    bool setting(int ch);
    void lowerCaseLetter();
    // A right key's letter is said, or only cuts the praise of a finished word.
    enum class Letter { NotRight, Said, Cut };
    Letter letterTest(int ch);
    void wrongKeyTest(int ch);
    void sayLetter(int p);
    void openDeletePrompt(int blanks);
    void showWholeWord();
    void step(bool back);
    void chooseLevel(int level);
    void notice();
    void present(const spell::ScanResult& r, bool say);
    // Present the word at wordIndex_: the line restarts, its picture, the counter; the
    // word is said unless `say` is false.
    void showWord(bool say);
    void sayWord(bool now);
    // The level row showing `level` as chosen.
    void showLevelRow(int level);
    // Leave as Esc does; and as the end of the list does.
    void leave();
    void leaveAtEndOfList(bool toDownload);
    void hideDeletePrompt();
    // YES of the delete prompt: the current word out of its lists; then the word after it.
    void deleteCurrentWord();
    void nextAfterDelete();

    // Timers.
    void sayTick();
    void praiseTickStep();
    void nextWordTick();
    void autoTick();

    // Settings, automatic spelling, hint and overlays.
    void autoSpellOn(bool oneWord);
    void autoSpellOff();
    void hint();
    void overlayClick();
    void autoArrangement();
    void videoArrangement(bool start);
    void showGreyLevelRow();
    void showButtons(bool on);  // the hot areas Label2..Label7 against their overlays

    // The word video.
    void startVideo();
    void endVideo();
    void finishPraise();
    // The player says the clip has ended or failed.
    void clipOver();
    void closePlayer();
    // Whether the playing clip has been seen to its end (or waited for long enough).
    bool clipSeen();
    // Seconds, in whole ticks, a clip of that many seconds (-1: not known) is waited for.
    static int clipTicks(double seconds);

    // The word's picture; a missing or undecodable one leaves the box empty.
    void loadPicture();
    void showPicture(bool on);

    void switchTo(const QString& screen);

    // The screen's variables (all live for the run).
    int databaseNumber_ = 0;
    QString title_;
    WordRecord recordBuffer_;
    spell::WordTable table_;
    int wordIndex_ = 0;
    int letterPos_ = 1;
    QString typedPrefix_;
    int levelFilter_ = 0;
    int levelSeen_ = 0;
    int smallDbCounter_ = 0;
    int wrongKeyCount_ = 0;
    int praiseIndex_ = 0;
    int friendsOff_ = 0;
    int videoMode_ = 0;
    int letterCase_ = 0;
    int wordDone_ = 0;
    int overlayState_ = 0;
    int autoOneWord_ = 0;
    int hintStep_ = 0;
    int letterPlayed_ = 0;
    int sayTick_ = 0;
    int praiseTick_ = 0;
    WordChooser chooser_;  // with the list's own state (listFilled, returnIndex)

    bool clipPlaying_ = false;    // a word video is on and waited for
    int videoStartTick_ = 0;      // the praise tick at which it was asked for
    double videoFrameAt_ = -1;    // when its first frame came; -1: none yet
    bool scanFromStart_ = false;  // a level choice: the next word is the level's first
    bool emptyList_ = false;      // the database holds no word
};

}  // namespace bs
