#pragma once
// The spelling screen's word chooser: the list of every word of the screen's database in
// five columns, picking one to spell, and the tools around it that add the highlighted word
// to MY Database, clear MY Database, and sort or mix the database, with the prompt before a
// clear and the notices of a full list. Every change is written to the word files at once;
// the game's table of words follows when the list is filled again.
//
// It works its own controls in the screen's window and the word files; what a step means
// for the game it asks of the screen through Game.

#include "shell/Screen.h"
#include "words/ListTools.h"
#include "words/SpellWords.h"

namespace bs {

class WordChooser {
  public:
    // What the chooser asks of the spelling game it is part of.
    class Game {
      public:
        // The database the screen shows (1, 2 or 5) and the record of its current word.
        virtual int databaseNumber() const = 0;
        virtual int wordIndex() const = 0;
        // The game's table of words, read again from the database file (the list shows it).
        virtual const spell::WordTable& reloadWords() = 0;
        // The word at `record` becomes the word to spell, and is said; a record that holds
        // no word (a pick in an empty list) changes nothing.
        virtual void pickWord(int record) = 0;
        // After Add: the word at `record` is the current one, its line started again for a
        // word of `length` letters; `readRecord`: its record is read, as the add did.
        virtual void restartLine(int record, int length, bool readRecord) = 0;
        // The level row back at ALL (the chooser opened by its button).
        virtual void allLevels() = 0;
        // After a sort: the word being typed is abandoned; the game starts before the first.
        virtual void startOver() = 0;
        // Leave for the main menu; `reset`: the video and the case back at their start, the
        // sound cut.
        virtual void toMainMenu(bool reset) = 0;

      protected:
        ~Game() = default;
    };

    WordChooser(Screen& screen, App& app, Game& game);

    // Whether `control` is one of the chooser's own (its clicks go to click()).
    static bool owns(const QString& control);

    // At each load of the screen: the tools' colours of the edition.
    void load();
    // Shown with its tools. `byButton`: the level goes back to ALL (the key keeps it).
    // `returnTo` is the word the game is at when the list is filled.
    void open(int returnTo, bool byButton);
    void hide();
    // The list is emptied, to be filled again from the file at its next focus (a word file
    // changed, or the screen is left).
    void forget();

    // Events of its controls, handed on by the screen.
    // The list got the focus: filled once until forget(); the word to return to, if filled.
    std::optional<int> focusIn(const QString& control);
    void doubleClick(const QString& control);
    // A key for the list: the character the list gets (0: swallowed).
    int controlKey(const QString& control, int ch);
    void click(const QString& control);

    int listFilled() const { return listFilled_; }
    int returnIndex() const { return returnIndex_; }
    // The file work of the tools (the screen deletes its current word with it; tests make
    // it fail).
    ListTools& listTools() { return tools_; }
    // A message box: what did not happen, and why.
    void tell(const QString& what, const QString& failure);

  private:
    // Position of the highlighted entry, 1 for the first; 1 when nothing is highlighted.
    int highlighted();
    void pick(bool byDoubleClick);
    void addToMyDatabase();
    void askClear();
    void answerClear(bool yes);
    enum class Tool { SortAlphabetically, SortByLength, Mix };
    void reorder(Tool tool);

    Screen& screen_;
    App& app_;
    Game& game_;
    ListTools tools_;
    int listFilled_ = 0;
    int returnIndex_ = 0;
};

}  // namespace bs
