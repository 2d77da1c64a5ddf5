#pragma once

namespace gatecrash::platform {

// StopEmitting lets the live particles finish; StopEmittingAndClear removes them at once.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

} // namespace gatecrash::platform
