// The story reader: its screens, start screen and quit order.
#include "shell/App.h"

namespace bs {

namespace {

void addReaderScreens(App&) {}

}  // namespace

const Program& readerProgram() {
    static const Program program{
        QStringLiteral("reader"),
        QStringLiteral("Brainsprout Story"),
        addReaderScreens,
        QString(),
        {},
    };
    return program;
}

}  // namespace bs
