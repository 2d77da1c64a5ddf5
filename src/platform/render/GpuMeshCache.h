#pragma once

#include "platform/render/GpuMesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace gatecrash::platform {

// GPU meshes by owner: CPU meshes (uploaded once, again if their arrays change) and meshes that an owner
// regenerates and uploads itself (spline meshes). Entries unused for a while are freed, so destroyed owners
// cost nothing for long.
class GpuMeshCache {
public:
    GpuMeshCache(const GlFunctions& gl, GLuint instanceBuffer) : gl(gl), instanceBuffer(instanceBuffer) {}

    GpuMesh& Static(const Mesh& mesh);
    // A mesh its owner regenerates (spline meshes): `upload` fills it when the owner's revision has moved
    // since the last upload.
    GpuMesh& Dynamic(const void* owner, std::uint64_t revision, const std::function<void(GpuMesh&)>& upload);
    void EndFrame();

private:
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;
    struct Signature {
        const void* vertices = nullptr;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        bool operator==(const Signature&) const = default;
    };
    struct Entry {
        std::unique_ptr<GpuMesh> mesh;
        Signature signature;
        std::optional<std::uint64_t> revision;
        std::uint64_t lastUsed = 0;
    };
    Entry& Find(const void* owner);

    const GlFunctions& gl;
    GLuint instanceBuffer;
    std::unordered_map<const void*, Entry> entries;
    std::uint64_t frame = 0;
};

} // namespace gatecrash::platform
