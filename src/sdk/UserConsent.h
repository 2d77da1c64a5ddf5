/*
 * A three-state consent answer in which a zero-initialised value reads as Unset, not Deny.
 */
#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::QELSDK {

enum class UserConsent { Unset = 0, Accept = 1, Deny = 2 };

} // namespace gatecrash::QELSDK

// Repeats the enumerators' values by hand, so change both together.
GATECRASH_ENUM_NAMES(gatecrash::QELSDK::UserConsent, {"Unset", 0}, {"Accept", 1}, {"Deny", 2});
