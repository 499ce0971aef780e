#pragma once
// The help screen: what each area of the program does with a shortcut into it, the
// US/UK English choice (the only writer of the accent letter), the web links and the
// read-me document.

#include "layouts/HelpDesign.h"
#include "shell/Screen.h"
#include "shell/WordFile.h"

namespace bs {

class FrmHelp final : public Screen {
  public:
    explicit FrmHelp(App& app);

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;

  private:
    // US English ("A") or UK English ("E"): written into both word files, shown, and
    // confirmed by the letter Z in that accent.
    void chooseAccent(QChar letter);
    void showAccent(QChar letter);
    void goTo(const QString& screen);
};

// Sets the accent letter of records 1 to 999 of a word file and changes nothing else. A
// shorter file is extended to 999 records with free slots, so its list still ends where it
// did. The file is replaced whole; empty on success, else a message naming the file and the
// cause, and the file is as it was.
QString writeAccentLetter(const WordFiles& files, const QString& path, QChar letter);

// The page of the product web site each link of the help screen opens.
struct HelpLink {
    QString label;
    const char* path;
};
inline const HelpLink kHelpLinks[] = {
    {helpCtl::kMembers, "/members/indexp.htm"},
    {helpCtl::kWordList, "/mwords/wordlist.htm"},
    {helpCtl::kFreeWords, "/mwords/index.htm"},
    {helpCtl::kStories, "/mstory/index.htm"},
};

}  // namespace bs
