#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// If / IfNot test a bool or trigger; the others compare a number with the condition's threshold.
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::AnimatorConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2},
                     {"Less", 3}, {"Equals", 4}, {"NotEqual", 5});
