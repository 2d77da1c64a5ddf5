#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace gatecrash::platform {

class Collider;

// The closest accepted hit of a cast.
struct CastHit {
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btScalar fraction = 1; // of the way from the start to the end
};

// Says whether a cast may stop at a collider (layer mask, triggers).
using CastFilter = std::function<bool(const Collider&)>;

// One object a cast looked at, and which of its colliders the filter accepted then.
struct CastVisit {
    // Bit i: the object's i-th collider (its own, or its body's i-th solid) was accepted.
    static constexpr std::uint64_t UNTRACKED = ~std::uint64_t{0}; // a body of more solids than bits
    const btCollisionObject* object;
    std::uint64_t accepted;
};

// What a cast's answer rests on: the objects it looked at, and where any object it could look at lies. It
// holds a few objects without allocating; a cast that looks at more is marked as not traced in full.
struct CastTrace {
    static constexpr int MAX_VISITS = 8;
    std::array<CastVisit, MAX_VISITS> visits;
    int visited = 0;
    btDbvtVolume reach;
    // The tree of moving objects was left unwalked, as its filter turned away all of them when the cast was
    // made: the answer holds only while no filter sees a change.
    bool skippedMoving = false;

    void Add(const CastVisit& visit) {
        if (visited < MAX_VISITS) visits[visited] = visit;
        ++visited;
    }
    // Every object looked at, each with what the filter accepted of it.
    bool Complete() const {
        return visited <= MAX_VISITS &&
               std::none_of(visits.begin(), visits.begin() + visited,
                            [](const CastVisit& v) { return v.accepted == CastVisit::UNTRACKED; });
    }
    std::span<const CastVisit> Visits() const {
        return {visits.data(), static_cast<std::size_t>(std::min(visited, MAX_VISITS))};
    }
};

std::uint64_t AcceptedColliders(const btCollisionObject& object, const CastFilter& accepts);
// Changes whenever anything a cast filter or AcceptedColliders reads may have changed: a scene object's
// layer, a collider's trigger flag, which colliders the world holds and which of them a body's compound
// holds.
std::uint64_t FilterRevision();

CastHit CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                const CastFilter& accepts);
// Colliders the shape overlaps where it starts are skipped. Safe to run on several threads at once while
// nothing changes the world; `trace`, when given, receives what the answer rests on. With `skipMoving` (for a
// filter that turns away everything in the broadphase's tree of moving objects) only the fixed tree is
// walked.
CastHit CastShape(const btDbvtBroadphase& broadphase, const btConvexShape& shape, const btTransform& from,
                  const btTransform& to, const CastFilter& accepts, CastTrace* trace = nullptr,
                  bool skipMoving = false);

} // namespace gatecrash::platform
