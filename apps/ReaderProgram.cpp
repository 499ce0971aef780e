// The story reader: its screens and its start screen. It has no Quit of its own: it ends by
// handing back to the main program or by a close box.
#include "layouts/ReaderDesigns.h"
#include "reader/Reader.h"
#include "shell/App.h"

namespace bs {

namespace {

void addReaderScreens(App& app) {
    app.add<ReaderStart>();
    app.add<ReadMenu>();
    app.add<PageAuto>();
    app.add<PageManual>();
    app.add<WordAuto>();
    app.add<WordManual>();
    app.add<MoreStory>();
}

}  // namespace

const Program& readerProgram() {
    static const Program program{
        QStringLiteral("reader"), kReaderCaption, addReaderScreens, readerScreen::kStart, {},
    };
    return program;
}

}  // namespace bs
