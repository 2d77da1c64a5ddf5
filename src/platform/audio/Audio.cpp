/*
 * Owns the mixer, the backend that drains it and the bank of clips, and ties them to the engine.
 * The static calls find the installed service, look a clip up by name and hand it to the mixer.
 * Settings and focus events both end in FollowSettings, which recomputes the two mute flags from
 * current state. Installation must come before the static calls have an effect.
 */
#include "platform/audio/Audio.h"

#include "platform/assets/Resources.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AppFocus.h"
#include "platform/device/PlayerSettings.h"

#include <nlohmann/json.hpp>

namespace gatecrash::platform {

// The first call decides the output: later calls return the installed service and ignore their
// `output` argument.
Audio& Audio::Install(Engine& engine, Output output) {
    if (Audio* installed = engine.TryService<Audio>()) return *installed;
    Audio& audio = engine.AddService(std::make_unique<Audio>(engine, output));
    // Unscaled time keeps the backend on real time when the game's time scale changes.
    engine.AddHook(FramePhase::Render,
                   [&audio, &engine] { audio.backend->Update(engine.GetTime().unscaledDeltaTime); });
    return audio;
}

Audio* Audio::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->TryService<Audio>() : nullptr;
}

void Audio::PlaySound(std::string_view name, float volume) {
    if (Audio* audio = TryCurrent()) audio->Play(name, volume);
}

void Audio::PlayMusic() {
    Audio* audio = TryCurrent();
    if (!audio || audio->bank.musicName.empty()) return;
    audio->mixer.SetMusic(audio->bank.Find(audio->bank.musicName));
}

void Audio::StopMusic() {
    if (Audio* audio = TryCurrent()) audio->mixer.SetMusic(nullptr);
}

// The view points into the bank's own string, so it is valid only while this Audio lives.
std::string_view Audio::SoundFor(std::string_view eventKind) {
    const Audio* audio = TryCurrent();
    if (!audio) return {};
    auto found = audio->bank.eventSounds.find(eventKind);
    return found == audio->bank.eventSounds.end() ? std::string_view{} : std::string_view(found->second);
}

Audio::Audio(Engine& engine, Output output) : settings(PlayerSettings::Install(engine)) {
    if (output == Output::Device) {
        std::string why;
        backend = SdlAudioBackend::Open(mixer, why);
        if (!backend) Log::Warning("No audio device (" + why + "); the game plays silently");
    }
    // Reached both for Output::Silent and when the device failed to open, so `backend` is set from
    // here on and the render hook can call it unchecked.
    if (!backend) {
        auto recording = std::make_unique<SilentAudioBackend>(mixer);
        // A non-owning pointer, taken before the move empties `recording`.
        silent = recording.get();
        backend = std::move(recording);
    }
    LoadSounds();
    // Applies the saved settings once by hand, since the handlers below run only on later changes.
    FollowSettings();
    settingsToken = settings.OnChanged += [this] { FollowSettings(); };
    focusToken = AppFocus::OnChanged() += [this](bool hasFocus) {
        focused = hasFocus;
        FollowSettings();
    };
}

Audio::~Audio() {
    // Both handlers capture `this`, so they are removed before the members they use are destroyed.
    settings.OnChanged -= settingsToken;
    AppFocus::OnChanged() -= focusToken;
    // The device stops pulling before the mixer goes.
    backend.reset();
}

void Audio::LoadSounds() {
    const std::optional<nlohmann::json> data = Resources::LoadJson(SOUNDS_RESOURCE);
    bank = SoundBank::FromJson(data ? *data : nlohmann::json());
}

void Audio::Play(std::string_view name, float volume) {
    if (std::shared_ptr<const AudioClip> clip = bank.Find(name)) {
        mixer.Play(std::move(clip), volume);
        return;
    }
    // Once per name: a sound asked for every frame would flood the log.
    if (reportedMissing.emplace(name).second)
        Log::Warning("Sound '" + std::string(name) + "' is missing; it stays silent");
}

void Audio::FollowSettings() {
    // Lost focus overrides both settings; regaining it restores whatever the settings then say.
    mixer.SetSoundOn(focused && settings.Sound());
    mixer.SetMusicOn(focused && settings.Music());
}

} // namespace gatecrash::platform
