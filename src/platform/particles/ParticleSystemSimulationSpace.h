#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// Local: particles move with the system's object. World: once emitted they stay where the world puts them.
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::ParticleSystemSimulationSpace, {"Local", 0}, {"World", 1});
