#include "platform/audio/SoundBank.h"

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace gatecrash::platform {
namespace {

// A name the music or an event gives, when it is a string naming a sound of the bank.
bool Names(const SoundBank& bank, const nlohmann::json& value, const std::string& what) {
    if (value.is_string() && bank.Find(value.get<std::string>())) return true;
    Log::Error(what + " names no sound of the sounds resource (" + value.dump() + ")");
    return false;
}

// The same parameters make the same samples: every engine of a process (the level bot makes two a level)
// shares what an earlier one made. A sound that cannot be made is tried, and reported, each time.
std::shared_ptr<const AudioClip> Made(const std::string& name, const nlohmann::json& parameters) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    std::string key = name + '\n' + parameters.dump();
    const std::scoped_lock guard(lock);
    if (const auto found = made.find(key); found != made.end()) return found->second;
    std::optional<AudioClip> clip = SoundSynth::Make(name, parameters);
    if (!clip) return nullptr;
    return made.emplace(std::move(key), std::make_shared<const AudioClip>(std::move(*clip))).first->second;
}

} // namespace

SoundBank SoundBank::FromJson(const nlohmann::json& data) {
    SoundBank bank;
    if (!data.is_object() || !data.contains("sounds") || !data["sounds"].is_object()) {
        Log::Error("The sounds resource is missing or has no \"sounds\"; the game is silent");
        return bank;
    }
    for (const auto& [name, parameters] : data["sounds"].items())
        if (std::shared_ptr<const AudioClip> clip = Made(name, parameters)) bank.clips.emplace(name, std::move(clip));
    if (data.contains("music") && Names(bank, data["music"], "The music"))
        bank.musicName = data["music"].get<std::string>();
    if (data.contains("events") && data["events"].is_object())
        for (const auto& [kind, sound] : data["events"].items())
            if (Names(bank, sound, "The event '" + kind + "'"))
                bank.eventSounds.emplace(kind, sound.get<std::string>());
    return bank;
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view name) const {
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

} // namespace gatecrash::platform
