/*
 * Backs the download-more-words screen: a fixed table pairs each link label with a site path, and
 * a click on a listed label opens that page through webLink, while Enter, Esc, the enter, quit and
 * no-internet labels return to the main menu.
 */
#include "words/DownloadWords.h"

#include "layouts/WordDesigns.h"
#include "shell/App.h"
#include "shell/WebLink.h"

namespace bs {

using namespace downloadCtl;

const std::vector<DownloadLink>& downloadLinks() {
    // Built once, on the first call, and shared by every later call.
    static const std::vector<DownloadLink> links{
        {kViewWords, "/mwords/wordlist.htm"},
        {kFreeWords, "/mwords/index.htm"},
        {kFreeStory, "/mstory/index.htm"},
        {kSite, "/index.html"},
    };
    return links;
}

FrmSpellEn::FrmSpellEn(App& app) : Screen(app, downloadWordsDesign(siteHost())) {}

void FrmSpellEn::onLoad() {
    label(kInvitation).setForeColor(vbColor(invitationColour(app_.edition())));
}

void FrmSpellEn::onKey(int ch) {
    // 13 is Enter and 27 is Esc; any other key does nothing.
    if (ch == 13 || ch == 27) app_.switchScreen(*this, "frmMain");
}

void FrmSpellEn::onClick(const QString& l) {
    if (l == kEnter || l == kQuit) return app_.switchScreen(*this, "frmMain");
    if (l == kNoInternet) {
        setShown(kNoInternet, false);
        return app_.switchScreen(*this, "frmMain");
    }
    // A label matching no entry falls through and does nothing.
    for (const DownloadLink& link : downloadLinks())
        if (l == link.label) webLink(app_, *this, link.path);
}

}  // namespace bs
