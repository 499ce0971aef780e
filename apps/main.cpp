// One program of one layout edition: the main program, or the story reader (BS_READER).
#include <QApplication>

#include "platform/RealPlatform.h"
#include "shell/App.h"

int main(int argc, char** argv) {
    bs::RealPlatform::prepare();
    QApplication qapp(argc, argv);
    bs::RealPlatform platform(QStringLiteral(BS_PROGRAM));
    // The main program plays word videos; the story reader none.
    if (!BS_READER) platform.prepareVideo();
    bs::App app(platform, static_cast<bs::Edition>(BS_EDITION),
                BS_READER ? bs::readerProgram() : bs::mainProgram());
    app.start();
    if (platform.ended()) return 0;
    return qapp.exec();
}
