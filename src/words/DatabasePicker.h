#pragma once
// The database pickers: before flash words, spelling and creating words the user picks the
// word database the activity works on. Three screens, one mechanism, a row of data each.
// Each shows how many words every database it offers holds and how many more it can take,
// stores the choice in "datab.ddt" and opens its activity, which reads the choice there.

#include <array>
#include <optional>
#include <vector>

#include "layouts/WordDesigns.h"
#include "shell/Screen.h"
#include "shell/WordFile.h"

namespace bs {

// The pieces of the status texts that differ between pickers and editions.
struct StatusPieces {
    const char* canAdd;  // " Can add "
    const char* more;    // " more."
    const char* full;    // " words and is FULL."
};

struct PickerRow {
    Picker picker;
    const char* target;       // the activity a choice opens
    const char* targetTimer;  // the timer of the activity started right after showing it
    bool offersMyDatabase;
    bool clickRefusesFull;  // a click on a full database is refused (its key still chooses)
    StatusPieces small;     // the texts of the 800x600 edition
    // The picture (a drive path) the activity shows first for a database, decoded ahead
    // while the picker is shown for the activity's picture box of that name; none for
    // activities that open without one.
    std::optional<QString> (*firstPicture)(const WordFiles& files,
                                           const QString& database) = nullptr;
    const QString* pictureBox = nullptr;
};

namespace picker {
extern const PickerRow kWords;
extern const PickerRow kSpell;
extern const PickerRow kCreate;

// The status text of a database of n words.
QString statusText(int n, const StatusPieces& pieces);
inline constexpr StatusPieces kPieces{" Can add ", " more.", " words and is FULL."};
inline const QString kTwang = QStringLiteral("c:\\twdemo\\wv\\TWANG6.wav");
}  // namespace picker

class DatabasePicker final : public Screen {
  public:
    DatabasePicker(App& app, const PickerRow& row);
    const PickerRow& row() const { return row_; }

  protected:
    void onLoad() override;
    void onKey(int ch) override;
    void onClick(const QString& label) override;
    // A word file that cannot be read or written is told, and the picker stays.
    void onRunTimeError(const RunTimeError& e) override;

  private:
    // Database i (0, 1, 2 for Database 1, 2, MY Database) as a key or a click chose it.
    void choose(size_t i);
    void clicked(size_t i);
    void leave();
    void decodePicturesAhead();

    const PickerRow& row_;
    std::array<int, 3> counts_{};  // from the load step
};

}  // namespace bs
