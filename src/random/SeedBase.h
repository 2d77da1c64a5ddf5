#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash {

// Where a seeded source takes its seed from (named SeedRandom::SeedBase in the kit's interface): the level
// number, or a seed of its own kept in the prefs store.
enum class SeedBase { Level = 0, Local = 1 };

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::SeedBase, {"Level", 0}, {"Local", 1});
