#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "road/ChunkType.h"

namespace gatecrash {

// Sits on a chunk template's root and names the chunk's kind.
class Chunk : public platform::Component {
public:
    ChunkType chunkType;

    // Kept for scene scripts; chunks are placed by the ChunkManager.
    void SetPosition(const platform::Vector3& /*last*/) {}

    void Reflect(platform::FieldVisitor& v) override;
};

} // namespace gatecrash
