#pragma once
// The spelling screen with its word chooser and list tools. The chooser lists every word
// of the screen's database in five columns; picking one makes it the word to spell. Its
// tools add the highlighted word to MY Database, clear MY Database, and sort or mix the
// database; the delete prompt's YES takes the current word out of its lists. Every change
// is written to the word files at once; the game's table of words follows when the list
// is filled again.

#include "words/ListTools.h"
#include "words/Spell.h"

namespace bs {

class SpellWithChooser final : public FrmSpell {
  public:
    explicit SpellWithChooser(App& app);

    int listFilled() const { return listFilled_; }
    int returnIndex() const { return returnIndex_; }
    // The file work of the tools (tests make its writes fail).
    ListTools& listTools() { return tools_; }

  protected:
    void onLoad() override;
    void hideChooserAndTools() override;
    void openChooserByKey() override;
    void openChooser() override;
    void deleteCurrentWord() override;
    void onToolClick(const QString& control) override;
    void onFocusIn(const QString& control) override;
    void onDoubleClick(const QString& control) override;
    int onControlKey(const QString& control, int ch) override;

  private:
    void showChooser();
    void fillList();
    // Position of the highlighted entry, 1 for the first; 1 when nothing is highlighted.
    int highlighted();
    void pick(bool byDoubleClick);
    void addToMyDatabase();
    void askClear();
    void answerClear(bool yes);
    enum class Tool { SortAlphabetically, SortByLength, Mix };
    void reorder(Tool tool);
    void returnToGame();
    void nextAfterDelete();
    void toMainMenu();
    // A message box: what did not happen, and why.
    void tell(const QString& what, const QString& failure);
    void tellMediaLeft(const QString& failure);

    ListTools tools_;
};

}  // namespace bs
