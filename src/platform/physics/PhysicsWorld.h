#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/AcceptedBodies.h"
#include "platform/physics/BodySync.h"
#include "platform/physics/BodyWriteBack.h"
#include "platform/physics/BoxCastQuery.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/MovingSetFilter.h"
#include "platform/physics/QueryTriggerInteraction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace gatecrash::platform {

class BodyProxy;
class BulletWorld;
class CastCache;
class Collider;
class ColliderProxy;
class ContactTracker;
class Engine;
class RigidBody;
class Transform;
struct CastHit;
using CastFilter = std::function<bool(const Collider&)>;
struct CastTrace;
struct RaycastHit;

// The physics of one engine, on Bullet. Each engine physics step it moves bodies whose transforms code
// changed, runs one Bullet step of exactly the fixed step length, writes dynamic bodies back to their
// transforms, and then reports trigger and collision begin/end to the components of both sides.
class PhysicsWorld {
public:
    static constexpr int ALL_LAYERS = BoxCastQuery::ALL_LAYERS;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds the world and its frame hooks to the engine; an engine that has one already keeps it.
    static PhysicsWorld& Install(Engine& engine);
    // The current engine's world (installed on first use).
    static PhysicsWorld& Get();

    Vector3 Gravity() const { return gravity; }
    // A non-finite gravity is refused with an error line.
    void SetGravity(const Vector3& value);
    // Layers outside 0..31 throw std::out_of_range. Existing contacts between the two layers end.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return layers.GetIgnoreLayerCollision(a, b); }
    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

    // Casts skip colliders they start inside. A zero direction or a non-positive distance finds nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Mathf::Infinity, int layerMask = ALL_LAYERS,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                 const Quaternion& orientation = Quaternion::Identity(), float maxDistance = Mathf::Infinity,
                 int layerMask = ALL_LAYERS,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool BoxCast(const BoxCastQuery& query, RaycastHit& hit);
    // Makes these casts now, side by side on the worker threads, so that the same casts asked for later in
    // this physics step (the same arguments, bit for bit) answer at once. Where the world changed since, in
    // reach of a cast, that cast is made again: the answers are always those of casting at the time asked.
    // They are dropped when the world steps. Without worker threads this does nothing.
    void PrefetchBoxCasts(std::span<const BoxCastQuery> queries);
    // Casts see poses as of the last step; this carries transforms changed since then into the world now.
    void SyncTransforms();

    // Frame hooks (Install adds them).
    void Simulate();
    void ReportContacts();

    // Called by the components as they enter, change and leave the world.
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void BodySettingsChanged(RigidBody& body);

private:
    void Attach(ColliderProxy& proxy);
    void Reattach(ColliderProxy& proxy);
    BodyProxy* FindBody(const Transform& transform) const;
    void SyncBodies();
    std::vector<ColliderProxy*> SyncBodiesInTurn();
    std::vector<ColliderProxy*> SyncBodiesSideBySide();
    void SyncColliders();
    void RefreshPairsIfNeeded();
    void PrepareStep(float dt);
    void FollowBodies();
    void WriteBack();
    int WriteBackRunEnd(int begin);
    CastKind KindOf(int layerMask, QueryTriggerInteraction triggers) const;
    static CastFilter Filter(CastKind kind);
    bool PrepareCast(const Vector3& origin, const Vector3& direction, float maxDistance, CastKind kind);
    // Brings the broadphase up to date for casts of these kinds: the boxes of bodies the last step moved and
    // that such casts may stop at. Boxes of other bodies cannot change their answers.
    void RefreshForCasts(std::span<const CastKind> kinds);
    static bool IsCastable(const BoxCastQuery& query);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    // Whether casts of this kind may leave the broadphase's tree of moving objects unwalked.
    bool SkipsMoving(CastKind kind, const CastFilter& accepts);
    CastHit SweepBox(const BoxCastQuery& query, const CastFilter& accepts, bool skipMoving,
                     CastTrace* trace = nullptr) const;
    bool FinishCast(const CastHit& cast, float length, RaycastHit& hit) const;

    Engine& engine;
    LayerMatrix layers;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    // Before the Bullet objects, so that it outlives the broadphase that reports to it.
    std::unique_ptr<CastCache> preparedCasts;
    std::unique_ptr<BulletWorld> bullet;
    std::unique_ptr<ContactTracker> contacts;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::uint8_t> colliderChanges; // the sync's findings, kept to reuse their room
    std::vector<BodyWriteBack> writeBacks;     // likewise
    std::vector<BodySync> bodySyncs;           // likewise
    std::uint64_t nextSerial = 1;
    bool bodyOrderDirty = false;
    bool bodiesShareObjects = false; // some object has had two bodies at once
    bool pairsDirty = false;
    bool boxesStale = false; // some body the last step moved has its old box; casts refresh what they need
    std::vector<CastKind> refreshedKinds; // since the last step, at the filter revision below
    std::uint64_t refreshedRevision = 0;
    std::vector<BodyProxy*> staleBodies;
    AcceptedBodies acceptedBodies;
    MovingSetFilter movingSetFilter;
    std::uint64_t bodyChanges = 0; // bodies added or removed
};

} // namespace gatecrash::platform
