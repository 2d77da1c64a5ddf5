/*
 * Hands a random source's four settings to a field visitor under their own names.
 */
#include "random/RandomDetails.h"

#include "platform/core/FieldVisitor.h"

namespace gatecrash {

void RandomDetails::Reflect(platform::FieldVisitor& v) {
    Field(v, "unique", unique);
    Field(v, "min", min);
    Field(v, "max", max);
    Field(v, "autoSave", autoSave);
}

} // namespace gatecrash
