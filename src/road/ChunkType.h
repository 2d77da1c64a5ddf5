#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gatecrash::platform {
class FieldVisitor;
}

namespace gatecrash {

// A chunk kind by name ("Mobs", "Obs", ...); kinds are free strings.
class ChunkType {
public:
    std::string chunkType;

    ChunkType() = default;
    explicit ChunkType(std::string chunkType) : chunkType(std::move(chunkType)) {}

    // The choices the editing tools offer: the current ChunkManager's ChunkTypes (empty without one).
    static const std::vector<std::string>& ChunkTypes();

    void Reflect(platform::FieldVisitor& v);
};

} // namespace gatecrash
