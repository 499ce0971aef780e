/*
 * Page addresses are built from the site setting, and pages and local documents are handed to the
 * platform's openExternal, with every attempt and its outcome logged to the trace. A failed page
 * open falls back to the no-internet voice and notice; a failed document open is only logged.
 */
#include "shell/WebLink.h"

#include <QUrl>
#include <string_view>

#include "layouts/HelpDesign.h"
#include "shell/App.h"

#ifdef BRAINSPROUT_SITE
// The members' login page is one of the pages opened on this site: never over plain http.
static_assert(std::string_view(BRAINSPROUT_SITE).starts_with("https://"),
              "BRAINSPROUT_SITE must be an https:// address");
#endif

namespace bs {

namespace {
const QString kNoInternetVoice = QStringLiteral("c:\\twdemo\\wv\\ono.wav");

bool open(App& app, const QString& target) {
    const bool ok = app.platform().openExternal(target);
    app.platform().trace().log({"open", target, ok ? "ok" : "failed"});
    return ok;
}
}  // namespace

QString siteAddress() {
    QString site = App::site();
    while (site.endsWith('/')) site.chop(1);
    return site;
}

QString siteHost() {
    return QUrl(siteAddress()).host();
}

QString pageAddress(const QString& path) {
    return siteAddress() + path;
}

bool webLink(App& app, Screen& screen, const QString& path) {
    if (open(app, pageAddress(path))) return true;
    app.sound().playWhenFree(kNoInternetVoice);
    screen.setShown(helpCtl::kNoInternet, true);
    return false;
}

void openDocument(App& app, const QString& drivePath) {
    const auto host = app.platform().drive().resolve(drivePath);
    if (!host) {
        app.platform().trace().log({"open", drivePath, "failed"});
        return;
    }
    open(app, *host);
}

}  // namespace bs
