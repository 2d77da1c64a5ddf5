/*
 * Numbers the haptic presets from 0 without gaps and pairs each value with its name, so a preset
 * can index a table and be logged by name.
 */
#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::HapticPreset, {"Selection", 0}, {"Success", 1}, {"Warning", 2},
                     {"Failure", 3}, {"LightImpact", 4}, {"MediumImpact", 5}, {"HeavyImpact", 6},
                     {"RigidImpact", 7}, {"SoftImpact", 8});
