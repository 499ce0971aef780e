/*
 * Turns letter numbers into characters and voice paths, turns an empty Z recording into no voice,
 * and reads the accent setting, with a failed read counting as no setting.
 */
#include "letters/LetterVoices.h"

#include "shell/App.h"

namespace bs::letters {

QChar letterOf(int n, bool upper) {
    // No range check: n = 3 with upper gives 'C', and an n outside 1..26 gives a non-letter.
    return QChar((upper ? 'A' : 'a') + n - 1);
}

int letterNumber(int ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 1;
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 1;
    return 0;
}

QString letterVoice(int n, const char* extension) {
    return QStringLiteral("c:/twdemo/wv/") + letterOf(n, true) + QLatin1String(extension);
}

std::optional<QString> zVoice(ZUse use, QChar accentLetter) {
    const QString z = zRecording(accentLetter, use);
    if (z.isEmpty()) return std::nullopt;
    return z;
}

QChar accentOrNoSetting(App& app) {
    try {
        return readAccentLetter(app.words());
    } catch (const RunTimeError&) {
        return QChar();
    }
}

}  // namespace bs::letters
