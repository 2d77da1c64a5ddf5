#pragma once

#include <btBulletCollisionCommon.h>

#include <functional>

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

CastHit CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                const CastFilter& accepts);
// Colliders the box overlaps where it starts are skipped.
CastHit CastShape(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                  const btTransform& to, const CastFilter& accepts);

} // namespace gatecrash::platform
