#include "platform/physics/PhysicsQueries.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsObjectInfo.h"
#include "platform/physics/ShapeSweep.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace gatecrash::platform {
namespace {
using RayResult = btCollisionWorld::LocalRayResult;
using ShapeResult = btCollisionWorld::LocalConvexResult;

const btCollisionObject& HitObject(const RayResult& result) {
    return *result.m_collisionObject;
}
const btCollisionObject& HitObject(const ShapeResult& result) {
    return *result.m_hitCollisionObject;
}

// Bullet's closest-hit search, stopping only at colliders the filter accepts and not at those the cast starts
// inside (a hit at fraction 0).
template <class Base, class Result> class FilteredCallback : public Base {
public:
    FilteredCallback(const btVector3& from, const btVector3& to, const CastFilter& accepts,
                     CastTrace* trace = nullptr)
        : Base(from, to), accepts(accepts), trace(trace) {}

    // An object none of whose colliders the filter accepts is not tested at all: testing the runner's own
    // body and its neighbours', which a ground check starts inside, is what made it dear.
    bool needsCollision(btBroadphaseProxy* handle) const override {
        const auto& object = *static_cast<const btCollisionObject*>(handle->m_clientObject);
        const std::uint64_t accepted = AcceptedColliders(object, accepts);
        if (trace) trace->Add({&object, accepted});
        return accepted != 0;
    }

    btScalar addSingleResult(Result& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0) return this->m_closestHitFraction;
        // Bullet reports the child of a compound in the triangle index.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = ProxyOf(HitObject(result), child);
        if (!proxy || !accepts(proxy->Owner())) return this->m_closestHitFraction;
        collider = &proxy->Owner();
        return Base::addSingleResult(result, normalInWorldSpace);
    }

    CastHit Hit() const {
        if (!collider) return {};
        return {collider, this->m_hitPointWorld, this->m_hitNormalWorld.normalized(),
                this->m_closestHitFraction};
    }

private:
    const CastFilter& accepts;
    CastTrace* trace;
    Collider* collider = nullptr;
};
} // namespace

std::uint64_t AcceptedColliders(const btCollisionObject& object, const CastFilter& accepts) {
    const PhysicsObjectInfo& info = InfoOf(object);
    if (info.collider) return accepts(info.collider->Owner()) ? 1 : 0;
    if (!info.body) return 1;
    const auto& solids = info.body->Solids();
    if (solids.size() >= 64)
        return std::ranges::any_of(solids,
                                   [&](const ColliderProxy* solid) { return accepts(solid->Owner()); })
                   ? CastVisit::UNTRACKED
                   : 0;
    std::uint64_t accepted = 0;
    for (std::size_t i = 0; i < solids.size(); ++i)
        if (accepts(solids[i]->Owner())) accepted |= std::uint64_t{1} << i;
    return accepted;
}

std::uint64_t FilterRevision() {
    // Both only grow, so the sum stays put only while both do.
    return SceneObject::LayerChanges() + ColliderProxy::Changes();
}

CastHit CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                const CastFilter& accepts) {
    FilteredCallback<btCollisionWorld::ClosestRayResultCallback, RayResult> callback(from, to, accepts);
    world.rayTest(from, to, callback);
    return callback.Hit();
}

CastHit CastShape(const btDbvtBroadphase& broadphase, const btConvexShape& shape, const btTransform& from,
                  const btTransform& to, const CastFilter& accepts, CastTrace* trace, bool skipMoving) {
    FilteredCallback<btCollisionWorld::ClosestConvexResultCallback, ShapeResult> callback(
        from.getOrigin(), to.getOrigin(), accepts, trace);
    const ShapeSweep sweep(shape, from, to);
    sweep.Run(broadphase, callback, skipMoving);
    if (trace) {
        trace->reach = sweep.Reach();
        trace->skippedMoving = skipMoving;
    }
    return callback.Hit();
}

} // namespace gatecrash::platform
