#include "platform/audio/Audio.h"

#include "platform/assets/Resources.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AppFocus.h"
#include "platform/device/PlayerSettings.h"

#include <nlohmann/json.hpp>

namespace gatecrash::platform {

Audio& Audio::Install(Engine& engine, Output output) {
    if (Audio* installed = engine.TryService<Audio>()) return *installed;
    Audio& audio = engine.AddService(std::make_unique<Audio>(engine, output));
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
    if (!audio || audio->musicName.empty()) return;
    auto found = audio->clips.find(audio->musicName);
    if (found != audio->clips.end()) audio->mixer.SetMusic(found->second);
}

void Audio::StopMusic() {
    if (Audio* audio = TryCurrent()) audio->mixer.SetMusic(nullptr);
}

std::string_view Audio::SoundFor(std::string_view eventKind) {
    const Audio* audio = TryCurrent();
    if (!audio) return {};
    auto found = audio->eventSounds.find(eventKind);
    return found == audio->eventSounds.end() ? std::string_view{} : std::string_view(found->second);
}

Audio::Audio(Engine& engine, Output output) : settings(PlayerSettings::Install(engine)) {
    if (output == Output::Device) {
        std::string why;
        backend = SdlAudioBackend::Open(mixer, why);
        if (!backend) Log::Warning("No audio device (" + why + "); the game plays silently");
    }
    if (!backend) {
        auto recording = std::make_unique<SilentAudioBackend>(mixer);
        silent = recording.get();
        backend = std::move(recording);
    }
    LoadSounds();
    FollowSettings();
    settingsToken = settings.OnChanged += [this] { FollowSettings(); };
    focusToken = AppFocus::OnChanged() += [this](bool hasFocus) {
        focused = hasFocus;
        FollowSettings();
    };
}

Audio::~Audio() {
    settings.OnChanged -= settingsToken;
    AppFocus::OnChanged() -= focusToken;
    // The device stops pulling before the mixer goes.
    backend.reset();
}

void Audio::LoadSounds() {
    const std::optional<nlohmann::json> data = Resources::LoadJson(SOUNDS_RESOURCE);
    if (!data || !data->is_object() || !data->contains("sounds") || !(*data)["sounds"].is_object()) {
        Log::Error("The sounds resource is missing or has no \"sounds\"; the game is silent");
        return;
    }
    for (const auto& [name, parameters] : (*data)["sounds"].items())
        if (std::optional<AudioClip> clip = SoundSynth::Make(name, parameters))
            clips.emplace(name, std::make_shared<const AudioClip>(std::move(*clip)));
    if (data->contains("music") && (*data)["music"].is_string())
        musicName = (*data)["music"].get<std::string>();
    if (data->contains("events") && (*data)["events"].is_object())
        for (const auto& [kind, sound] : (*data)["events"].items())
            if (sound.is_string()) eventSounds.emplace(kind, sound.get<std::string>());
}

void Audio::Play(std::string_view name, float volume) {
    auto found = clips.find(name);
    if (found != clips.end()) {
        mixer.Play(found->second, volume);
        return;
    }
    // Once per name: a sound asked for every frame would flood the log.
    if (reportedMissing.emplace(name).second)
        Log::Warning("Sound '" + std::string(name) + "' is missing; it stays silent");
}

void Audio::FollowSettings() {
    mixer.SetSoundOn(focused && settings.Sound());
    mixer.SetMusicOn(focused && settings.Music());
}

} // namespace gatecrash::platform
