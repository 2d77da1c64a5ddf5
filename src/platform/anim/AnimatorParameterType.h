/*
 * Tells apart the four kinds of animator parameter; the name table below repeats each number, so
 * change both together.
 */
#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::AnimatorParameterType, {"Float", 0}, {"Int", 1}, {"Bool", 2},
                     {"Trigger", 3});
