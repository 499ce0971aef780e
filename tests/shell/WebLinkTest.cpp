// The web link piece: addresses on the product web site, and documents opened through the
// drive mapping.
#include <gtest/gtest.h>

#include <QUrl>

#include "shell/WebLink.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

// The site address is https with no trailing slash, so each page address is the site followed by a
// path beginning with '/'. Each address must parse in strict mode with siteHost as its host and
// the path unchanged.
TEST(WebLink, PagesAreTheSiteFollowedByTheirPath) {
    const QString site = siteAddress();
    EXPECT_TRUE(site.startsWith("https://"));
    EXPECT_FALSE(site.endsWith('/'));
    for (const char* path : {"/index.html", "/mwords/index.htm", "/mwords/wordlist.htm",
                             "/members/indexp.htm", "/mstory/index.htm"}) {
        const QString address = pageAddress(path);
        EXPECT_EQ(address, site + path);
        const QUrl url(address, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << address.toStdString();
        EXPECT_EQ(url.host(), siteHost());
        EXPECT_EQ(url.path(), path);
    }
    EXPECT_FALSE(siteHost().isEmpty());
    EXPECT_FALSE(siteHost().contains('/'));
}

// "CREATE.txt" opens the host's "create.txt", so lookup ignores letter case. A path that climbs
// out with ".." opens nothing and is traced as "failed". Neither call plays a sound.
TEST(WebLink, DocumentsOpenOnlyInsideTheDrive) {
    SimApp app;
    app.writeFile("c:\\twdemo\\wd\\create.txt", "how to create words\n");
    openDocument(app.app(), "c:/twdemo/wd/CREATE.txt");
    openDocument(app.app(), "c:/twdemo/../../outside.txt");
    EXPECT_EQ(app.sim().opened, QStringList{app.host("c:/twdemo/wd/create.txt")});
    const auto open = app.trace().named("open");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0][2], "ok");
    EXPECT_EQ(open[1].fields, (QStringList{"open", "c:/twdemo/../../outside.txt", "failed"}));
    EXPECT_TRUE(app.sounds().empty());
}

}  // namespace
}  // namespace bs::test
