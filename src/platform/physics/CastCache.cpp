/*
 * Stores box cast answers in a flat array with a hash table of indices over it. Open hands out
 * room, File drops incomplete and repeated answers and indexes the rest, and Find looks one up and
 * tests it against the noted edits, the filter revision and the visited objects. Clear must come
 * before the next Open, because File does not empty the slots unless it has to grow them.
 */
#include "platform/physics/CastCache.h"

#include <algorithm>
#include <bit>

namespace gatecrash::platform {
namespace {
std::uint32_t Bits(float value) {
    // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself.
    return std::bit_cast<std::uint32_t>(value);
}
} // namespace

CastCache::Key CastCache::KeyOf(const BoxCastQuery& query, bool hitTriggers) {
    const Vector3& c = query.center;
    const Vector3& e = query.halfExtents;
    const Vector3& d = query.direction;
    const Quaternion& q = query.orientation;
    return {Bits(c.x),
            Bits(c.y),
            Bits(c.z),
            Bits(e.x),
            Bits(e.y),
            Bits(e.z),
            Bits(d.x),
            Bits(d.y),
            Bits(d.z),
            Bits(q.x),
            Bits(q.y),
            Bits(q.z),
            Bits(q.w),
            Bits(query.maxDistance),
            static_cast<std::uint32_t>(query.layerMask),
            hitTriggers ? 1u : 0u};
}

std::size_t CastCache::Hash(const Key& key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint32_t word : key)
        hash = (hash ^ word) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

std::span<CastCache::Answer> CastCache::Open(std::size_t count) {
    // Each answer is filled in whole by its thread, so the room kept from earlier steps is not cleared.
    if (entries.size() < count) entries.resize(count);
    used = count;
    return {entries.data(), count};
}

void CastCache::File(std::uint64_t revision) {
    filedAt = revision;
    // The size must be a power of two for the masks below: 10 answers get bit_ceil(40) = 64 slots.
    // At most half are filled, so a probe always reaches an EMPTY one.
    if (used * 2 > slots.size()) slots.assign(std::bit_ceil(used * 4), EMPTY);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < used; ++i) {
        const Answer& answer = entries[i];
        if (!answer.trace.Complete() || Locate(answer.key) != EMPTY) continue;
        // `kept` never passes `i`, so an answer not yet looked at is not overwritten. If the
        // second of three is dropped, the third moves to index 1 and `used` becomes 2.
        if (kept != i) entries[kept] = answer;
        Index(static_cast<int>(kept++));
    }
    used = kept;
}

const CastHit* CastCache::Find(const Key& key, const CastFilter& accepts, std::uint64_t revision) const {
    const int found = Locate(key);
    if (found == EMPTY) return nullptr;
    const Answer& entry = entries[found];
    // The pointer leads into `entries`, so it must not be kept past the next Open, which may
    // resize or refill them.
    return Holds(entry, accepts, revision) ? &entry.hit : nullptr;
}

int CastCache::Locate(const Key& key) const {
    if (slots.empty()) return EMPTY;
    const std::size_t mask = slots.size() - 1;
    // Linear probing, wrapping at the end; it stops at the key's entry or at the first free slot,
    // whose value is EMPTY.
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask)
        if (slots[i] == EMPTY || entries[slots[i]].key == key) return slots[i];
}

void CastCache::Index(int entry) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = Hash(entries[entry].key) & mask;
    while (slots[i] != EMPTY)
        i = (i + 1) & mask;
    slots[i] = entry;
}

bool CastCache::Holds(const Answer& entry, const CastFilter& accepts, std::uint64_t revision) const {
    // Changes first: an object the cast looked at may be gone, and then a change lies where the cast reaches.
    if (std::ranges::any_of(edits,
                            [&](const btDbvtVolume& edit) { return Intersect(edit, entry.trace.reach); }))
        return false;
    if (filedAt == revision) return true;
    if (entry.trace.skippedMoving) return false;
    return std::ranges::all_of(entry.trace.Visits(), [&](const CastVisit& visit) {
        return AcceptedColliders(*visit.object, accepts) == visit.accepted;
    });
}

void CastCache::Clear() {
    if (used != 0) std::ranges::fill(slots, EMPTY);
    used = 0;
    edits.clear();
}

void CastCache::NoteEdit(const btDbvtVolume& volume) {
    edits.push_back(volume);
    // The 257th edit empties the cache, after which Watching is false.
    if (edits.size() > MAX_EDITS) Clear();
}

} // namespace gatecrash::platform
