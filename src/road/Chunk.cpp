/*
 * Registers the component as "Chunk" and visits its kind after the fields of the base.
 */
#include "road/Chunk.h"

#include "platform/core/Core.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Chunk>("Chunk");
} // namespace

void Chunk::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "chunkType", chunkType);
}

} // namespace gatecrash
