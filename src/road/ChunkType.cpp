/*
 * Offers the current manager's chunk kinds as choices and exposes a kind's name to field visitors.
 */
#include "road/ChunkType.h"

#include "platform/core/FieldVisitor.h"
#include "road/ChunkManager.h"

namespace gatecrash {

const std::vector<std::string>& ChunkType::ChunkTypes() {
    // Static, because the caller receives a reference.
    static const std::vector<std::string> none;
    ChunkManager* manager = ChunkManager::instance();
    return manager ? manager->ChunkTypes : none;
}

void ChunkType::Reflect(platform::FieldVisitor& v) {
    Field(v, "chunkType", chunkType);
}

} // namespace gatecrash
