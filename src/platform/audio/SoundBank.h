#pragma once

#include "platform/audio/AudioClip.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gatecrash::platform {

// The game's sounds as the sounds resource describes them:
//
//   { "sounds": { "<name>": <SoundSynth parameters>, ... },
//     "music": "<the name of the loop>",
//     "events": { "<game event kind>": "<sound name>", ... } }
//
// Each sound that cannot be made, a music or event entry that names no sound, and a document without
// "sounds" log an error line naming what is wrong; the rest of the bank still serves.
struct SoundBank {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::string musicName;
    std::map<std::string, std::string, std::less<>> eventSounds;

    static SoundBank FromJson(const nlohmann::json& data);
    // The sound an entry names, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
};

} // namespace gatecrash::platform
