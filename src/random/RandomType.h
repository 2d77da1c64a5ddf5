#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash {

// The kind of a random source (named RandomChain::RandomType in the kit's interface).
enum class RandomType { Sequence = 0, Seed = 1, GlobalRandom = 2 };

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::RandomType, {"Sequence", 0}, {"Seed", 1}, {"GlobalRandom", 2});
