#include "platform/device/RecordingHaptics.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace gatecrash::platform {

void RecordingHaptics::Play(HapticPreset preset) {
    played.push_back(preset);
    const auto& entries = EnumTraits<HapticPreset>::entries;
    const auto entry = std::find_if(std::begin(entries), std::end(entries), [preset](const EnumEntry& e) {
        return e.value == static_cast<int>(preset);
    });
    const std::string name =
        entry != std::end(entries) ? std::string(entry->name) : std::to_string(static_cast<int>(preset));
    Log::Debug("haptic " + name);
}

} // namespace gatecrash::platform
