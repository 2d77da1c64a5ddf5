#pragma once

#include "platform/audio/AudioClip.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace gatecrash::platform {

// Makes the game's sounds from their parameters in data, so no recorded audio ships. A sound is a list of
// tones, each a wave ("sine", "square", "triangle", "saw", "noise") swept from one pitch to another with a
// short attack and a linear fade, placed at a start time; "notes" (MIDI numbers, 0 a rest, "step" seconds
// each) is shorthand for a run of tones, as a music loop is written:
//
//   "coin": { "volume": 0.5, "tones": [ { "wave": "square", "from": 988, "length": 0.06 },
//                                       { "wave": "square", "from": 1319, "start": 0.06, "length": 0.2 } ] }
//   "music": { "loop": true, "wave": "triangle", "step": 0.2, "notes": [ 60, 64, 67, 0, ... ] }
class SoundSynth {
public:
    static constexpr float MAX_LENGTH = 30; // seconds; longer data is refused

    // Nullopt, with an error line naming the sound, when the parameters are malformed or out of range.
    static std::optional<AudioClip> Make(const std::string& name, const nlohmann::json& parameters);
};

} // namespace gatecrash::platform
