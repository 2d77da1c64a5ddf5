#pragma once

#include "platform/physics/BoxCastQuery.h"
#include "platform/physics/PhysicsQueries.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gatecrash::platform {

// Answers of box casts made ahead, kept until the world steps. An answer is given again only to a cast with
// the same arguments, bit for bit, and only while it still holds: no broadphase box was added, moved or
// dropped where the cast reaches, and every object the cast looked at is accepted by the filter as it was
// (which needs no looking while FilterRevision has not moved since the cast, and which a cast that left the
// tree of moving objects unwalked cannot show once it has). What the cache gives is then
// exactly what casting again would give.
class CastCache {
public:
    // The arguments bit for bit, with whether triggers count.
    using Key = std::array<std::uint32_t, 16>;
    static Key KeyOf(const BoxCastQuery& query, bool hitTriggers);

    struct Answer {
        Key key;
        CastHit hit;
        CastTrace trace;
    };
    // Room for `count` answers made side by side, each filled in whole (key, hit and trace) by one thread;
    // File then keeps them, in order, unless traced in part or asked for before. Call on an empty cache.
    std::span<Answer> Open(std::size_t count);
    // `revision`: FilterRevision when the casts were made.
    void File(std::uint64_t revision);
    // The stored answer when it still holds, else null; `revision` is FilterRevision now.
    const CastHit* Find(const Key& key, const CastFilter& accepts, std::uint64_t revision) const;
    void Clear();

    bool Watching() const { return used != 0; }
    // A broadphase box changed: answers that reach it no longer hold.
    void NoteEdit(const btDbvtVolume& volume);

private:
    // Past this many changes in one step, checking every answer against them costs more than casting again.
    static constexpr std::size_t MAX_EDITS = 256;

    static constexpr int EMPTY = -1;

    static std::size_t Hash(const Key& key);
    // The entry of `key`, or EMPTY.
    int Locate(const Key& key) const;
    void Index(int entry);
    bool Holds(const Answer& entry, const CastFilter& accepts, std::uint64_t revision) const;

    std::vector<Answer> entries; // the first `used` are answers; the rest is room kept from earlier steps
    std::size_t used = 0;
    std::uint64_t filedAt = 0; // FilterRevision when the answers were made
    std::vector<int> slots;    // open addressing into entries; kept at most half full
    std::vector<btDbvtVolume> edits;
};

} // namespace gatecrash::platform
