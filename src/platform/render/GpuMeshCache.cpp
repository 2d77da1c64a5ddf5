/*
 * Keeps one GpuMesh per owner address and refills it when its source has changed. Static and
 * Dynamic both go through Find, which stamps the entry with the current frame; EndFrame frees
 * stale entries, so a returned reference should not be kept across frames.
 */
#include "platform/render/GpuMeshCache.h"

#include "platform/visuals/Mesh.h"

namespace gatecrash::platform {

GpuMeshCache::Entry& GpuMeshCache::Find(const void* owner) {
    Entry& entry = entries[owner];
    if (!entry.mesh) entry.mesh = std::make_unique<GpuMesh>(gl, instanceBuffer);
    entry.lastUsed = frame;
    return entry;
}

GpuMesh& GpuMeshCache::Static(const Mesh& mesh) {
    Entry& entry = Find(&mesh);
    const Signature now{mesh.Vertices().data(), mesh.Vertices().size(), mesh.Triangles().size()};
    if (entry.signature != now || entry.mesh->Empty()) {
        entry.mesh->Upload(mesh);
        entry.signature = now;
    }
    return *entry.mesh;
}

GpuMesh& GpuMeshCache::Dynamic(const void* owner, std::uint64_t revision,
                               const std::function<void(GpuMesh&)>& upload) {
    Entry& entry = Find(owner);
    // The stored revision starts out empty, so the first call uploads even for revision 0.
    if (entry.revision != revision) {
        upload(*entry.mesh);
        entry.revision = revision;
    }
    return *entry.mesh;
}

void GpuMeshCache::EndFrame() {
    // An entry last used in frame 10 survives the EndFrame of frame 130 and is freed in that of
    // frame 131.
    std::erase_if(entries,
                  [this](const auto& item) { return frame - item.second.lastUsed > EVICT_AFTER_FRAMES; });
    ++frame;
}

} // namespace gatecrash::platform
