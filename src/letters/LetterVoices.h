#pragma once
// What Random Letters, its letter show and the typing test share: the letter voices as
// each use spells them, the Z recording by the US/UK setting, and the reading of that
// setting.

#include <QChar>
#include <QString>
#include <optional>

#include "shell/Recordings.h"
#include "shell/WordFile.h"

namespace bs {

class App;

namespace letters {

// Letter n (1 = A .. 26 = Z) in upper or lower case.
QChar letterOf(int n, bool upper);
// 1..26 when ch is a letter A..Z in either case, else 0.
int letterNumber(int ch);

// "c:/twdemo/wv/" + the upper-case letter + extension (".WAV" or ".wav").
QString letterVoice(int n, const char* extension);

// The US or UK Z recording of a use by accentLetter; none without a setting.
std::optional<QString> zVoice(ZUse use, QChar accentLetter);

// accentLetter of record 1 of "wd.ddt". These screens have no error fallback, so a word
// file that cannot be opened counts as no setting rather than ending the program.
QChar accentOrNoSetting(App& app);

}  // namespace letters
}  // namespace bs
