/*
 * Appends each preset, repeats included, to a list that grows until Clear.
 */
#include "platform/device/RecordingHaptics.h"

#include "platform/core/Log.h"

namespace gatecrash::platform {

void RecordingHaptics::Play(HapticPreset preset) {
    played.push_back(preset);
    Log::Debug("haptic " + EnumName(preset));
}

} // namespace gatecrash::platform
