#pragma once

#include "platform/math/Ray.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace gatecrash::platform {

// The current engine's physics, as gameplay code reaches it (installed on first use).
class Physics {
public:
    static constexpr int ALL_LAYERS = PhysicsWorld::ALL_LAYERS;

    // The first collider along the ray; colliders the ray starts inside are skipped.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    // The first collider a box of `halfExtents` meets when swept from `center` along `direction`; colliders
    // it overlaps at the start are skipped.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& orientation = Quaternion::Identity(),
                        float maxDistance = Mathf::Infinity, int layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Get().BoxCast(center, halfExtents, direction, hit, orientation, maxDistance,
                                           layerMask, triggers);
    }
    static bool BoxCast(const BoxCastQuery& query, RaycastHit& hit) {
        return PhysicsWorld::Get().BoxCast(query, hit);
    }
    // Box casts about to be asked for in this physics step, made ahead on the worker threads.
    static void PrefetchBoxCasts(std::span<const BoxCastQuery> queries) {
        PhysicsWorld::Get().PrefetchBoxCasts(queries);
    }

    static Vector3 Gravity() { return PhysicsWorld::Get().Gravity(); }
    static void SetGravity(const Vector3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) {
        return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b);
    }
    static bool QueriesHitTriggers() { return PhysicsWorld::Get().QueriesHitTriggers(); }
    static void SetQueriesHitTriggers(bool value) { PhysicsWorld::Get().SetQueriesHitTriggers(value); }
    static void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
};

} // namespace gatecrash::platform
