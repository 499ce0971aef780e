// The main program of one layout edition.
#include <QApplication>

#include "platform/RealPlatform.h"
#include "shell/App.h"

int main(int argc, char** argv) {
    bs::RealPlatform::prepare();
    QApplication qapp(argc, argv);
    bs::RealPlatform platform(QStringLiteral(BS_PROGRAM));
    bs::App app(platform, static_cast<bs::Edition>(BS_EDITION), bs::mainProgram());
    app.start();
    if (platform.ended()) return 0;
    return qapp.exec();
}
