// The download-more-words screen: its texts name the product web site, its links open the
// site's pages, a request that cannot be made is told, and every way out leads to the
// main menu.
#include <gtest/gtest.h>

#include "WordsFixture.h"
#include "layouts/WordDesigns.h"
#include "shell/WebLink.h"
#include "words/DownloadWords.h"

namespace bs::test {
namespace {

using namespace downloadCtl;
// This is the screen name every test here shows, clicks on and expects to find shown.
const QString kScreen = "frmspellEn";

class DownloadFixture : public WordsFixture {
  protected:
    // The main menu is hidden first, so shownScreens lists just this screen until something opens
    // another.
    void openScreen() {
        screen("frmMain").hide();
        screen(kScreen).show();
    }
};

TEST_F(DownloadFixture, TheTextsNameTheProductWebSite) {
    openScreen();
    EXPECT_EQ(caption(kScreen, kInvitation),
              "Visit " + siteHost() + " and download 30 words for FREE.");
    EXPECT_EQ(caption(kScreen, kNote), "Options below visit " + siteHost() + " on the internet.");
    EXPECT_TRUE(caption(kScreen, kSite).contains(siteHost()));
    EXPECT_FALSE(shown(kScreen, kNoInternet));
}

// The list of opened addresses is cleared before each click. This proves each link asks for its
// page under siteAddress() exactly once and plays no sound.
TEST_F(DownloadFixture, EachLinkOpensItsPageOnceAndTheScreenStays) {
    const std::pair<QString, const char*> rows[] = {{kViewWords, "/mwords/wordlist.htm"},
                                                    {kFreeWords, "/mwords/index.htm"},
                                                    {kFreeStory, "/mstory/index.htm"},
                                                    {kSite, "/index.html"}};
    openScreen();
    for (const auto& [link, path] : rows) {
        SCOPED_TRACE(link.toStdString());
        app.sim().opened.clear();
        app.click(kScreen, link);
        EXPECT_EQ(app.sim().opened, QStringList{siteAddress() + path});
        EXPECT_EQ(app.shownScreens(), QStringList{kScreen});
    }
    EXPECT_TRUE(app.sounds().empty());
    EXPECT_FALSE(shown(kScreen, kNoInternet));
}

// With shellUnavailable set, every link fails to open. The one-second ono.wav is written so that
// its playWhenFree request can start. Clicking the no-internet notice leaves for the main menu,
// and the next opening starts without it.
TEST_F(DownloadFixture, ALinkThatCannotBeOpenedSaysSoAndItsNoticeLeads) {
    app.sim().shellUnavailable = true;
    app.writeWav("c:\\twdemo\\wv\\ono.wav", 1.0);
    openScreen();
    const size_t m = app.soundMark();
    app.click(kScreen, kFreeWords);
    EXPECT_EQ(app.soundLinesSince(m), QStringList{"playWhenFree c:\\twdemo\\wv\\ono.wav started"});
    EXPECT_TRUE(shown(kScreen, kNoInternet));
    EXPECT_EQ(app.shownScreens(), QStringList{kScreen});
    app.click(kScreen, kNoInternet);
    EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
    // Shown afresh next time, without the notice.
    openScreen();
    EXPECT_FALSE(shown(kScreen, kNoInternet));
}

// Enter, Esc and clicks on kEnter and kQuit are each tried while the notice is up. The site link
// was clicked with the shell unavailable beforehand. Every way ends at the main menu with the
// screen unloaded.
TEST_F(DownloadFixture, EnterEscAndBothButtonsReturnToTheMainMenu) {
    for (const auto& [key, area] : {std::pair{13, QString()}, std::pair{27, QString()},
                                    std::pair{0, kEnter}, std::pair{0, kQuit}}) {
        SCOPED_TRACE(key);
        app.sim().shellUnavailable = true;
        openScreen();
        app.click(kScreen, kSite);  // also while the notice shows
        if (key)
            app.key(kScreen, key);
        else
            app.click(kScreen, area);
        EXPECT_EQ(app.shownScreens(), QStringList{"frmMain"});
        EXPECT_FALSE(screen(kScreen).isLoaded());
        EXPECT_FALSE(app.sim().ended());
    }
    openScreen();
    // e, Space and 1 are no keys of this screen, so it stays shown.
    for (int ch : {int('e'), int(' '), int('1')}) app.key(kScreen, ch);
    EXPECT_EQ(app.shownScreens(), QStringList{kScreen});
}

}  // namespace
}  // namespace bs::test
