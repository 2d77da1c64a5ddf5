/*
 * Opens the default playback device through SDL and lets its audio thread pull from the mixer. The
 * device holds a plain pointer to the mixer, so the mixer must outlive the backend. Without a
 * renderer build, Open just reports a reason and returns null.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioMixer.h"

#include <string>

#ifdef GATECRASH_HAS_RENDERER
#include <SDL2/SDL.h>
#endif

namespace gatecrash::platform {

#ifdef GATECRASH_HAS_RENDERER

namespace {

void Pull(void* user, Uint8* stream, int bytes) {
    // SDL counts bytes and the mixer counts floats: 512 stereo frames arrive as 4096 bytes, or
    // 1024 floats.
    static_cast<AudioMixer*>(user)->Mix(
        {reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::CHANNELS;
    wanted.samples = 512; // about 12 ms: short enough that a sound lands in the frame of its event
    wanted.callback = &Pull;
    wanted.userdata = &mixer;
    // Allowing no format changes makes SDL convert for the hardware, so Pull gets the float stereo
    // requested.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; callbacks start here.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing comes before the subsystem is released, and no callback runs after it returns.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

#else

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer&, std::string& why) {
    why = "this build has no SDL2";
    return nullptr;
}

SdlAudioBackend::~SdlAudioBackend() = default;

#endif

} // namespace gatecrash::platform
