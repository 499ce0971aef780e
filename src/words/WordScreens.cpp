/*
 * Registers the word screens with the app: a DatabasePicker for each of three picker modes,
 * FrmWords, a FlashShow for each of four looks, and FrmSpellEn.
 */
#include "words/WordScreens.h"

#include "shell/App.h"
#include "words/DatabasePicker.h"
#include "words/DownloadWords.h"
#include "words/FlashWords.h"

namespace bs {

void addWordScreens(App& app) {
    app.add<DatabasePicker>(picker::kWords);
    app.add<DatabasePicker>(picker::kSpell);
    app.add<DatabasePicker>(picker::kCreate);
    app.add<FrmWords>();
    for (const FlashLook* look :
         {&flashShow::kAuto, &flashShow::kAutoLower, &flashShow::kManual, &flashShow::kManualLower})
        app.add<FlashShow>(*look);
    app.add<FrmSpellEn>();
}

}  // namespace bs
