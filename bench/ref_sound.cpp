// The raw SDL reference for key -> sound: the quickest way SDL gives to start a recording
// on a key. An SDL window that, on a letter key, loads that letter's WAV from the folder
// given and hands it to the device (16-bit mono, 44100 Hz, 512-sample periods, as the
// program's). The device's thread sleeps while nothing plays, so a key's sound goes out in
// the very next period instead of waiting for a running device's next turn, and the
// recording is converted as it is played, a piece at a time, so a long one starts as
// soon as a short one. Esc stops the sound.
//
//   bs_ref_sound <folder of A.wav ... Z.wav>
#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct Sound {
    Uint8* wav = nullptr;  // what SDL_LoadWAV gave
    Uint32 len = 0, at = 0;
    SDL_AudioStream* conv = nullptr;
    int frameBytes = 1;
};

std::mutex m;
std::condition_variable wake;
Sound* playing = nullptr;
bool closing = false;
int trailing = 0;  // periods of silence after a sound, as the program gives its output

void release(Sound* s) {
    if (!s) return;
    SDL_FreeAudioStream(s->conv);
    SDL_FreeWAV(s->wav);
    delete s;
}

void feed(void*, Uint8* out, int len) {
    std::unique_lock lock(m);
    wake.wait(lock, [] { return closing || playing || trailing > 0; });
    int got = 0;
    if (!playing && trailing > 0) --trailing;
    if (playing && !closing) {
        Sound& s = *playing;
        // Enough of the recording converted for this period, and no more.
        const Uint32 piece = Uint32(1024 * s.frameBytes);
        while (SDL_AudioStreamAvailable(s.conv) < len && s.at < s.len) {
            const Uint32 n = std::min(piece, s.len - s.at);
            SDL_AudioStreamPut(s.conv, s.wav + s.at, int(n));
            s.at += n;
            if (s.at == s.len) SDL_AudioStreamFlush(s.conv);
        }
        got = std::max(0, SDL_AudioStreamGet(s.conv, out, len));
        if (got < len && s.at == s.len) {
            release(playing);
            playing = nullptr;
        }
    }
    std::memset(out + got, 0, size_t(len - got));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 2;
    SDL_Window* win = SDL_CreateWindow("ref sound", 0, 0, 160, 120, SDL_WINDOW_SHOWN);
    if (!win) return 2;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = feed;
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev) return 2;
    SDL_PauseAudioDevice(dev, 0);
    // SDL builds its resampler's table with the first converter: before the first key.
    SDL_FreeAudioStream(
        SDL_NewAudioStream(AUDIO_S16SYS, 1, 22050, have.format, have.channels, have.freq));
    auto play = [](Sound* s) {
        Sound* old = nullptr;
        {
            std::lock_guard lock(m);
            old = playing;
            playing = s;
            trailing = 4;
        }
        wake.notify_all();
        release(old);
    };
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE) {
            play(nullptr);
            continue;
        }
        if (k < SDLK_a || k > SDLK_z) continue;
        const std::string path = folder + "/" + char('A' + (k - SDLK_a)) + ".wav";
        auto* s = new Sound;
        SDL_AudioSpec format{};
        if (!SDL_LoadWAV(path.c_str(), &format, &s->wav, &s->len)) {
            delete s;
            continue;
        }
        s->frameBytes = std::max(1, int(SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels));
        s->conv = SDL_NewAudioStream(format.format, format.channels, format.freq, have.format,
                                     have.channels, have.freq);
        if (!s->conv) {
            release(s);
            continue;
        }
        play(s);
    }
    {
        std::lock_guard lock(m);
        closing = true;
    }
    wake.notify_all();
    SDL_CloseAudioDevice(dev);
    release(playing);
    SDL_Quit();
    return 0;
}
