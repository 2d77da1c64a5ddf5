#include "platform/physics/CastCache.h"

#include <algorithm>
#include <bit>

namespace gatecrash::platform {
namespace {
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
} // namespace

CastCache::Key CastCache::KeyOf(const BoxCastQuery& query, bool hitTriggers) {
    const Vector3& c = query.center;
    const Vector3& e = query.halfExtents;
    const Vector3& d = query.direction;
    const Quaternion& q = query.orientation;
    return {Bits(c.x), Bits(c.y), Bits(c.z), Bits(e.x), Bits(e.y), Bits(e.z), Bits(d.x), Bits(d.y), Bits(d.z),
            Bits(q.x), Bits(q.y), Bits(q.z), Bits(q.w), Bits(query.maxDistance),
            static_cast<std::uint32_t>(query.layerMask), hitTriggers ? 1u : 0u};
}

std::size_t CastCache::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint32_t word : key)
        hash = (hash ^ word) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

void CastCache::Store(const Key& key, const CastHit& hit, CastTrace trace) {
    const bool tracked = std::ranges::none_of(
        trace.visits, [](const CastVisit& visit) { return visit.accepted == CastVisit::UNTRACKED; });
    if (!tracked) return;
    const auto [slot, added] = index.try_emplace(key, entries.size());
    if (added) entries.push_back({hit, std::move(trace)});
}

const CastHit* CastCache::Find(const Key& key, const CastFilter& accepts) const {
    const auto found = index.find(key);
    if (found == index.end()) return nullptr;
    const Entry& entry = entries[found->second];
    return Holds(entry, accepts) ? &entry.hit : nullptr;
}

bool CastCache::Holds(const Entry& entry, const CastFilter& accepts) const {
    // Changes first: an object the cast looked at may be gone, and then a change lies where the cast reaches.
    if (std::ranges::any_of(edits, [&](const btDbvtVolume& edit) { return Intersect(edit, entry.trace.reach); }))
        return false;
    return std::ranges::all_of(entry.trace.visits, [&](const CastVisit& visit) {
        return AcceptedColliders(*visit.object, accepts) == visit.accepted;
    });
}

void CastCache::Clear() {
    entries.clear();
    index.clear();
    edits.clear();
}

void CastCache::NoteEdit(const btDbvtVolume& volume) {
    edits.push_back(volume);
    if (edits.size() > MAX_EDITS) Clear();
}

} // namespace gatecrash::platform
