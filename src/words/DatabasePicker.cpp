/*
 * One picker screen type serves the Words, Spell and Create activities, each described by a
 * PickerRow: the screen to open, a timer to start there, whether My database is offered, whether a
 * full database refuses a click, and its status texts. onLoad counts the words of each offered
 * database into counts_ and writes its status. A row with a firstPicture function also schedules
 * decodePicturesAhead. choose writes the selection file before switching to the target screen, and
 * the target's timer is enabled only once the switch is done.
 */
#include "words/DatabasePicker.h"

#include "layouts/SpellDesign.h"
#include "shell/App.h"
#include "words/SpellWords.h"
#include "words/WordLists.h"

namespace bs {

namespace picker {
const PickerRow kWords{.picker = Picker::Words,
                       .target = "frmWords",
                       .targetTimer = nullptr,
                       .offersMyDatabase = true,
                       .clickRefusesFull = false,
                       .small = {"Can add ", " more", " words and is FULL."}};
const PickerRow kSpell{.picker = Picker::Spell,
                       .target = "frmSpell",
                       .targetTimer = "Timer1",
                       .offersMyDatabase = true,
                       .clickRefusesFull = false,
                       .small = {"Can add ", " more", " words and is FULL."},
                       .firstPicture = &spell::firstPicture,
                       .pictureBox = &spellCtl::kPicture};
// Create installs only into database 1 or 2, so My database is not offered and a full database
// refuses the click.
const PickerRow kCreate{.picker = Picker::Create,
                        .target = "frmnamespell",
                        .targetTimer = nullptr,
                        .offersMyDatabase = false,
                        .clickRefusesFull = true,
                        .small = {" Can add ", " more", " words and is FULL"}};

// A count at or above kFullDatabase takes the full piece; a lower count takes kFullDatabase - n
// between the canAdd and more pieces.
QString statusText(int n, const StatusPieces& pieces) {
    const QString has = QStringLiteral(" ") + " has " + QString::number(n);
    if (n >= kFullDatabase) return has + pieces.full;
    return has + " words. " + pieces.canAdd + QString::number(kFullDatabase - n) + pieces.more;
}
}  // namespace picker

namespace {
using namespace pickerCtl;
// Once the picker is painted, and before a child has read it.
constexpr int kDecodeAheadMs = 100;
// The indices match databases(): 0 is database 1, 1 is database 2, 2 is My database.
const std::array<QString, 3> kStatus{kStatus1, kStatus2, kStatusM};
const std::array<QString, 3> kItems{kDatabase1, kDatabase2, kMyDatabase};
}  // namespace

DatabasePicker::DatabasePicker(App& app, const PickerRow& row)
    : Screen(app, pickerDesign(row.picker)), row_(row) {}

void DatabasePicker::onLoad() {
    // With only two databases offered, counts_[2] is not counted and its status is not written.
    const size_t offered = row_.offersMyDatabase ? 3 : 2;
    // The E800 edition uses the row's own pieces; every other edition uses the shared ones.
    const StatusPieces& pieces = app_.edition() == Edition::E800 ? row_.small : picker::kPieces;
    for (size_t i = 0; i < offered; ++i) {
        counts_[i] = countWords(app_.words(), databases()[i].file);
        setCaption(kStatus[i], picker::statusText(counts_[i], pieces));
    }
    // Runs after a delay, so decoding starts only once the picker has been painted.
    if (row_.firstPicture) app_.later(kDecodeAheadMs, [this] { decodePicturesAhead(); });
}

void DatabasePicker::decodePicturesAhead() {
    // If a choice has already switched screens, the picker is hidden and decoding is skipped.
    if (!isShown()) return;  // already chosen
    // Stretched ahead too when the activity's box stretches its picture.
    QSize stretchTo;
    const Screen* target = app_.find(row_.target);
    const PictureDef* box =
        target && row_.pictureBox ? target->design().picture(*row_.pictureBox) : nullptr;
    // stretchTo stays empty, and pictures are decoded at their own size, unless the target's
    // picture box stretches in this edition.
    if (box && valueFor(box->stretch, app_.edition()))
        stretchTo = toPixels(placeFor(box->place, app_.edition())).size();
    const size_t offered = row_.offersMyDatabase ? 3 : 2;
    for (size_t i = 0; i < offered; ++i) {
        try {
            const auto path = row_.firstPicture(app_.words(), databases()[i].file);
            // A list with no first picture, or a path the drive cannot resolve, is skipped.
            const auto host = path ? app_.platform().drive().resolve(*path) : std::nullopt;
            if (host) PictureBox::decodeAhead(*host, stretchTo);
        } catch (const RunTimeError&) {
            // A list that cannot be read now is told when it is chosen, not here.
        }
    }
}

void DatabasePicker::onKey(int ch) {
    // E, e or Escape leaves for the main menu.
    if (ch == 'E' || ch == 'e' || ch == 27) return leave();
    // Keys call choose directly, so a full database is refused only when it is clicked.
    if (ch == '1') return choose(0);
    if (ch == '2') return choose(1);
    if ((ch == 'M' || ch == 'm') && row_.offersMyDatabase) return choose(2);
}

void DatabasePicker::onClick(const QString& label) {
    if (label == kQuit) return leave();
    // A label that matches no item and is not Quit does nothing.
    for (size_t i = 0; i < kItems.size(); ++i)
        if (label == kItems[i]) return clicked(i);
}

void DatabasePicker::clicked(size_t i) {
    // For example, in Create with counts_[0] at kFullDatabase, clicking database 1 shows the
    // notice and stays on the picker.
    if (row_.clickRefusesFull && counts_[i] >= kFullDatabase) {
        // The notice stays until the picker is loaded again.
        setCaption(kStatus[i], QStringLiteral(" ") + " IS FULL - NO ROOM. ");
        app_.sound().playIfFree(picker::kTwang);
        return;
    }
    choose(i);
}

void DatabasePicker::choose(size_t i) {
    // Written and closed before the activity loads, so it reads the new choice.
    writeSelectedDatabase(app_.words(), databases()[i]);
    Screen* target = app_.find(row_.target);
    if (!target) return;  // an activity this program does not have: the choice is stored
    const char* timer = row_.targetTimer;
    // The timer is named by the row; Spell's row starts its Timer1 once its screen is loaded.
    app_.switchScreen(*this, *target, [target, timer] {
        if (timer && target->isLoaded()) target->timer(timer).setEnabled(true);
    });
}

void DatabasePicker::leave() {
    app_.switchScreen(*this, "frmMain");
}

// A run-time error on this screen is reported as a message with its text.
void DatabasePicker::onRunTimeError(const RunTimeError& e) {
    app_.message(QStringLiteral("Run-time error: ") + QString::fromStdString(e.what()));
}

}  // namespace bs
