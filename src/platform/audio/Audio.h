#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Event.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace gatecrash::platform {

class Engine;
class PlayerSettings;
class SilentAudioBackend;

// The engine's sound: the game's sounds, made at start-up from the resource "sounds" (see SoundBank), played
// by name through one mixer that follows the player's sound and music settings and falls silent while the app
// has lost focus. A missing or bad sound logs one line and stays silent; with no audio device the game plays
// on silently after one log line. Game code reaches it through the statics, which do nothing where no audio
// is installed.
class Audio {
public:
    static constexpr const char* SOUNDS_RESOURCE = "sounds";

    enum class Output {
        Device, // the sound card, or silence when there is none
        Silent, // no device: mixed each frame and recorded
    };

    static Audio& Install(Engine& engine, Output output);
    static Audio* TryCurrent();
    static void PlaySound(std::string_view name, float volume = 1);
    // The loop the sounds resource names.
    static void PlayMusic();
    static void StopMusic();
    // The sound the resource gives a game event kind; empty for none (or no audio).
    static std::string_view SoundFor(std::string_view eventKind);

    Audio(Engine& engine, Output output);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioMixer& Mixer() { return mixer; }
    // Null when the mix goes to a device.
    SilentAudioBackend* Recording() { return silent; }
    bool HasSound(std::string_view name) const { return bank.Find(name) != nullptr; }

private:
    void LoadSounds();
    void Play(std::string_view name, float volume);
    void FollowSettings();

    AudioMixer mixer;
    std::unique_ptr<AudioBackend> backend;
    SilentAudioBackend* silent = nullptr;
    SoundBank bank;
    std::set<std::string, std::less<>> reportedMissing;
    PlayerSettings& settings;
    Event<>::Token settingsToken{};
    Event<bool>::Token focusToken{};
    bool focused = true;
};

} // namespace gatecrash::platform
