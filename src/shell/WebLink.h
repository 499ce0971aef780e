#pragma once
// Opening pages of the product web site and local documents in the user's default
// programs. Both are requests to the desktop through the platform, never a command line,
// so nothing in an address or a path can change what is run.

#include <QString>

namespace bs {

class App;
class Screen;

// The product web site (a build setting), without a trailing slash.
QString siteAddress();
// Its host name, as screens show it ("www.brainsprout.example").
QString siteHost();
// The address of a page of the site: the site followed by the page's path ("/index.html").
QString pageAddress(const QString& path);

// The web link: opens a page of the product web site in the browser. Only when the
// request cannot be made at all, the no-internet voice plays once the sound playing has
// ended and the screen's notice `nointernet` is shown. Returns whether the request was
// made; what the browser then does is not known to the program.
bool webLink(App& app, Screen& screen, const QString& path);

// Opens a local document (a drive path such as "c:/twdemo/readme.txt") in its default
// program. A failure is not reported.
void openDocument(App& app, const QString& drivePath);

}  // namespace bs
