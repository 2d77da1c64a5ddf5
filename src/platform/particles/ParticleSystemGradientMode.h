#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// Color: one colour. Gradient: the gradient at the system's progress through its duration. TwoColors: a
// random blend of colorMin and colorMax. RandomColor: the gradient at a uniformly random time, so each
// fixed-mode key gets the share of particles that its span of the time axis has.
enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, RandomColor = 3 };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::ParticleSystemGradientMode, {"Color", 0}, {"Gradient", 1},
                     {"TwoColors", 2}, {"RandomColor", 3});
