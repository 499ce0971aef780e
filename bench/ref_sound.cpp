// The raw SDL reference for key -> sound: an SDL window that, on a letter key, loads that
// letter's WAV from the folder given, converts it to the device's format and queues it on
// an always-running device (16-bit mono, 44100 Hz, 512-sample periods, as the program's).
// Esc clears the queue.
//
//   bs_ref_sound <folder of A.wav ... Z.wav>
#include <SDL.h>

#include <string>
#include <vector>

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
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev) return 2;
    SDL_PauseAudioDevice(dev, 0);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE) {
            SDL_ClearQueuedAudio(dev);
            continue;
        }
        if (k < SDLK_a || k > SDLK_z) continue;
        const std::string path = folder + "/" + char('A' + (k - SDLK_a)) + ".wav";
        SDL_AudioSpec format{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) continue;
        SDL_AudioCVT cvt;
        SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, have.format,
                          have.channels, have.freq);
        std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult));
        SDL_memcpy(work.data(), buf, len);
        SDL_FreeWAV(buf);
        cvt.buf = work.data();
        cvt.len = int(len);
        if (cvt.needed) SDL_ConvertAudio(&cvt);
        SDL_ClearQueuedAudio(dev);
        SDL_QueueAudio(dev, work.data(), Uint32(cvt.needed ? cvt.len_cvt : int(len)));
    }
    SDL_CloseAudioDevice(dev);
    SDL_Quit();
    return 0;
}
