#pragma once
// The voices. Festival with its HTS voice "cmu_us_slt_arctic_hts" (a warm, natural US
// English woman's voice) speaks; espeak-ng speaks when Festival or that voice is missing,
// and sings the letters of the song on one level pitch, which sox then sets on the note.

#include <QString>
#include <optional>

#include "Audio.h"
#include "shell/Recordings.h"

namespace demo {

struct Programs {
    QString espeak, sox, ffmpeg;  // full paths; empty when not installed
    // Festival's text2wave and festival, set only when it speaks with the HTS voice on
    // this machine.
    QString text2wave, festival;
    // `scratch` is a folder for a test sentence.
    static Programs find(const QString& scratch);
    // The speaking voice's name, for the tool's report.
    QString voiceName() const;
};

// Words spoken clearly by a friendly voice, trimmed to the sound. `speed` above 1 speaks
// faster (a recording that must fit a time), below 1 slower. `scratch` is a folder for the
// synthesiser's files.
std::optional<Pcm> speak(const Programs& programs, const QString& text, const QString& scratch,
                         QString* error, double speed = 1.0);
// Spoken no longer than `seconds`: spoken at `speed` and, if too long, again faster, as
// much as it takes (up to two and a half times the usual speed). nullopt with an error when
// even that does not fit.
std::optional<Pcm> speakWithin(const Programs& programs, const QString& text, double seconds,
                               const QString& scratch, QString* error, double speed = 1.0);
// A word or letter sung on a note: spoken, moved to the note's pitch, held for the note's
// length, with the note played softly under it.
std::optional<Pcm> sing(const Programs& programs, const QString& text, bs::TuneNote note,
                        const QString& scratch, QString* error);

}  // namespace demo
