#pragma once
// The voices: espeak-ng speaks, sox sets a spoken letter on a note of the song.

#include <QString>
#include <optional>

#include "Audio.h"
#include "shell/Recordings.h"

namespace demo {

struct Programs {
    QString espeak, sox, ffmpeg;  // full paths; empty when not installed
    static Programs find();
};

// Words spoken clearly and slowly by a friendly, higher voice, trimmed to the sound.
std::optional<Pcm> speak(const Programs& programs, const QString& text, QString* error);
// A word or letter sung on a note: spoken, moved to the note's pitch, held for the note's
// length, with the note played softly under it. `scratch` is a folder for sox's files.
std::optional<Pcm> sing(const Programs& programs, const QString& text, bs::TuneNote note,
                        const QString& scratch, QString* error);

}  // namespace demo
