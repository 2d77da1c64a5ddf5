/*
 * Keeps a Bullet world in step with the scene's transforms and answers casts against it. Each step
 * reads transforms into Bullet, steps it, then writes the results back, parents before children.
 * Broadphase boxes are left stale after a step and refreshed when a cast needs them, so a cast has
 * to go through RefreshForCasts before it sweeps. Box casts may be made ahead on workers and are
 * looked up by key when asked for. Worker loops touch one body, collider or answer per index,
 * while changes to shared state are made on the calling thread.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Workers.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CastCache.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TrackedBroadphase.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {
// Stands in for an unbounded cast: far beyond any level, and still exact enough for hits near the start.
constexpr float UNBOUNDED_CAST = 1e6f;
constexpr int BODIES_PER_TASK = 64;

// Casts need a finite end point, and FinishCast multiplies the hit fraction by this same length:
// an unbounded cast that stops at fraction 0.00002 reports a distance of 20. Negative infinity
// would also map to the long cast, but callers turn away distances that are not above zero first.
float CastLength(float maxDistance) {
    return std::isinf(maxDistance) ? UNBOUNDED_CAST : maxDistance;
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine(engine), preparedCasts(std::make_unique<CastCache>()),
      bullet(std::make_unique<BulletWorld>(layers)), contacts(std::make_unique<ContactTracker>()) {
    bullet->World().setGravity(ToBullet(gravity));
    bullet->Broadphase().Watch(preparedCasts.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (it normally outlives them) must not reach back into it.
    for (const auto& proxy : colliders) {
        proxy->Owner().world = nullptr;
        proxy->Owner().proxy = nullptr;
    }
    for (const auto& proxy : bodies) {
        proxy->Owner().world = nullptr;
        proxy->Owner().proxy = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    // Looking for the service first keeps the hooks below from being added twice, as Get comes
    // through here on every call.
    if (PhysicsWorld* existing = engine.TryService<PhysicsWorld>()) return *existing;
    PhysicsWorld& world = engine.AddService(std::make_unique<PhysicsWorld>(engine));
    engine.AddHook(FramePhase::PhysicsSimulate, [&world] { world.Simulate(); });
    engine.AddHook(FramePhase::PhysicsContacts, [&world] { world.ReportContacts(); });
    return world;
}

PhysicsWorld& PhysicsWorld::Get() {
    return Install(Engine::Current());
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!IsFinite(value)) {
        Log::Error("Physics: gravity " + Format(value) + " is not finite; the previous gravity is kept");
        return;
    }
    gravity = value;
    bullet->World().setGravity(ToBullet(value));
    // Bullet does not move sleeping bodies, so each one is woken to feel the new gravity.
    for (const auto& body : bodies) {
        body->ApplyGravity();
        body->Body().activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    layers.IgnoreLayerCollision(a, b, ignore);
    // Pairs already in the broadphase were let in under the old matrix. They are filtered again at
    // the next sync or cast, so several changes in a row cost one refresh.
    pairsDirty = true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const CastKind kind = KindOf(layerMask, triggers);
    // Must come before the ray test, as it brings the boxes of bodies this kind may stop at up to
    // date.
    if (!PrepareCast(origin, direction, maxDistance, kind)) return false;
    const CastFilter accepts = Filter(kind);
    const float length = CastLength(maxDistance);
    const btVector3 from = ToBullet(origin);
    // The direction is normalized so that the end lies exactly `length` units away and the hit
    // fraction scales back to a distance.
    const btVector3 to = from + ToBullet(direction.Normalized()) * length;
    return FinishCast(CastRay(bullet->World(), from, to, accepts), length, hit);
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return BoxCast({center, halfExtents, direction, orientation, maxDistance, layerMask, triggers}, hit);
}

bool PhysicsWorld::BoxCast(const BoxCastQuery& query, RaycastHit& hit) {
    if (!IsLength(query.halfExtents) || !IsFinite(query.orientation)) {
        Log::Error("Physics: box cast with half extents " + Format(query.halfExtents) +
                   " (they must be finite and not negative, the orientation finite) finds nothing");
        return false;
    }
    const CastKind kind = KindOf(query.layerMask, query.triggers);
    if (!PrepareCast(query.center, query.direction, query.maxDistance, kind)) return false;
    const CastFilter accepts = Filter(kind);
    // The key holds the settled trigger answer rather than the caller's enum, so a UseGlobal query
    // made while queries hit triggers finds the same entry as a Collide one. Without a prepared
    // answer the box is swept here.
    const CastHit* prepared =
        preparedCasts->Find(CastCache::KeyOf(query, kind.second), accepts, FilterRevision());
    return FinishCast(prepared ? *prepared : SweepBox(query, accepts, SkipsMoving(kind, accepts)),
                      CastLength(query.maxDistance), hit);
}

void PhysicsWorld::PrefetchBoxCasts(std::span<const BoxCastQuery> queries) {
    // Earlier answers go even when nothing new is prepared below. Without parallel workers each
    // BoxCast simply sweeps for itself.
    preparedCasts->Clear();
    if (!Workers::IsParallel()) return;
    std::vector<const BoxCastQuery*> castable;
    for (const BoxCastQuery& query : queries)
        if (IsCastable(query)) castable.push_back(&query);
    if (castable.empty()) return;
    std::vector<CastKind> kinds;
    // Holds indices rather than pointers, since `kinds` may reallocate while it grows. Queries
    // with masks 1, 4, 1 and equal trigger answers give two kinds and the indices 0, 1, 0.
    std::vector<std::size_t> kindOf; // each castable query's kind
    for (const BoxCastQuery* query : castable) {
        const CastKind kind = KindOf(query->layerMask, query->triggers);
        auto at = std::ranges::find(kinds, kind);
        if (at == kinds.end()) at = kinds.insert(kinds.end(), kind);
        kindOf.push_back(static_cast<std::size_t>(at - kinds.begin()));
    }
    // Boxes are refreshed, and the filters and skip flags worked out, before the workers start,
    // because all of these steps change the world's own state and the sweeps may only read it.
    RefreshForCasts(kinds);
    std::vector<CastFilter> filters;
    std::vector<char> skipsMoving;
    for (const CastKind& kind : kinds) {
        filters.push_back(Filter(kind));
        skipsMoving.push_back(SkipsMoving(kind, filters.back()));
    }
    const std::span<CastCache::Answer> answers = preparedCasts->Open(castable.size());
    constexpr int CASTS_PER_TASK = 16;
    Workers::ForEachRange(static_cast<int>(castable.size()), CASTS_PER_TASK, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const BoxCastQuery& query = *castable[i];
            const std::size_t kind = kindOf[i];
            // Each index has its own answer slot, so tasks need no lock between them.
            CastCache::Answer& answer = answers[i];
            answer.key = CastCache::KeyOf(query, kinds[kind].second);
            answer.trace = {};
            answer.hit = SweepBox(query, filters[kind], skipsMoving[kind] != 0, &answer.trace);
        }
    });
    // Filed after the workers are done, under the filter revision the answers were made at, which
    // BoxCast compares through Find.
    preparedCasts->File(FilterRevision());
}

// The same conditions BoxCast and PrepareCast set, but silent: a bad query is left out here and
// logged when it is really asked for. A NaN distance fails the last comparison.
bool PhysicsWorld::IsCastable(const BoxCastQuery& query) {
    return IsLength(query.halfExtents) && IsFinite(query.orientation) && IsFinite(query.center) &&
           IsFinite(query.direction) && query.direction.Normalized() != Vector3::Zero() &&
           query.maxDistance > 0;
}

bool PhysicsWorld::SkipsMoving(CastKind kind, const CastFilter& accepts) {
    return !movingSetFilter.Passes(kind, accepts, bullet->Broadphase(), FilterRevision());
}

// Runs on several threads at once from PrefetchBoxCasts, so it keeps its shape and transforms on
// the stack and changes no member. Start and end share one rotation: the box slides without
// turning.
CastHit PhysicsWorld::SweepBox(const BoxCastQuery& query, const CastFilter& accepts, bool skipMoving,
                               CastTrace* trace) const {
    const float length = CastLength(query.maxDistance);
    const btBoxShape box(ToBullet(query.halfExtents));
    const btQuaternion rotation = ToBullet(query.orientation.Normalized());
    const btTransform from(rotation, ToBullet(query.center));
    const btTransform to(rotation, ToBullet(query.center + query.direction.Normalized() * length));
    return CastShape(bullet->Broadphase(), box, from, to, accepts, trace, skipMoving);
}

// Bodies go first, so that colliders are compared with bodies already in place. Triggers come
// last, since they take their place from their body.
void PhysicsWorld::SyncTransforms() {
    SyncBodies();
    SyncColliders();
    RefreshPairsIfNeeded();
    FollowBodies();
}

void PhysicsWorld::Simulate() {
    // Done even when the step below is skipped, so prepared answers do not carry over into a later
    // step.
    preparedCasts->Clear();
    const float dt = engine.GetTime().fixedDeltaTime;
    // Written as a negation so that a NaN step is turned away together with zero and negative
    // ones.
    if (!(dt > 0)) return;
    SyncTransforms();
    PrepareStep(dt);
    bullet->Step(dt);
    WriteBack();
    // The step has moved the bodies since SyncTransforms placed their triggers, so the triggers
    // follow once more.
    FollowBodies();
    // WriteBack marked the bodies' boxes as behind. Forgetting the refreshed kinds makes the next
    // cast of each kind bring its bodies' boxes up to date again.
    boxesStale = true;
    refreshedKinds.clear();
}

void PhysicsWorld::ReportContacts() {
    contacts->Update(bullet->Dispatcher());
}

void PhysicsWorld::Add(RigidBody& body) {
    auto proxy = std::make_unique<BodyProxy>(body, bullet->World());
    // Set before the colliders below are reattached, because FindBody passes over bodies without a
    // proxy.
    body.proxy = proxy.get();
    body.world = this;
    bodies.push_back(std::move(proxy));
    // The new body sits at the end of the list whatever its depth, so WriteBack has to sort again.
    bodyOrderDirty = true;
    ++bodyChanges;
    const auto onObject = body.GetSceneObject().GetComponents<RigidBody>();
    // Counts the bodies on this object that have a proxy, the new one included, so two or more
    // mean a shared transform. Once true it stays true here, which costs WriteBack shorter runs
    // but no correctness.
    bodiesShareObjects = bodiesShareObjects || std::ranges::count_if(onObject, [](const RigidBody* other) {
                                                   return other->proxy;
                                               }) > 1;
    // Colliders below now move with this body (unless a nearer body holds them).
    for (Collider* collider : body.GetSceneObject().GetComponentsInChildren<Collider>())
        if (collider->proxy) Reattach(*collider->proxy);
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyProxy* proxy = body.proxy;
    // A copy, because the members are attached again after the proxy that listed them is gone.
    const std::vector<ColliderProxy*> members = proxy->Members();
    for (ColliderProxy* member : members)
        member->Release();
    // Cleared before the members are attached again, so that FindBody goes past this body to one
    // higher up, or finds none and leaves them static.
    body.proxy = nullptr;
    body.world = nullptr;
    // A body comes back (say, from an object pool) at rest.
    body.velocity = Vector3::Zero();
    body.angularVelocity = Vector3::Zero();
    std::erase_if(bodies, [proxy](const auto& entry) { return entry.get() == proxy; });
    ++bodyChanges;
    for (ColliderProxy* member : members)
        Attach(*member);
}

void PhysicsWorld::Add(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>(collider, nextSerial++, bullet->World());
    // The size before the push is the index the proxy is about to get; Remove relies on slot and
    // index agreeing.
    proxy->SetSlot(colliders.size());
    collider.proxy = proxy.get();
    collider.world = this;
    colliders.push_back(std::move(proxy));
    Attach(*collider.proxy);
}

void PhysicsWorld::Remove(Collider& collider) {
    const std::size_t slot = collider.proxy->Slot();
    collider.proxy = nullptr;
    collider.world = nullptr;
    // Fills the gap with the last entry instead of shifting the rest. Removing slot 1 of 4 moves
    // the entry at 3 to 1 and renumbers it, then drops the end. For the last slot the swap changes
    // nothing. The order of the list is not kept.
    std::swap(colliders[slot], colliders.back());
    colliders[slot]->SetSlot(slot);
    colliders.pop_back();
}

void PhysicsWorld::Rebuild(Collider& collider) {
    Reattach(*collider.proxy);
}

void PhysicsWorld::BodySettingsChanged(RigidBody& body) {
    body.proxy->ApplySettings();
}

void PhysicsWorld::Attach(ColliderProxy& proxy) {
    proxy.Build(FindBody(proxy.Owner().GetTransform()));
    if (!proxy.Body()) bullet->NoteStaticAdded();
}

void PhysicsWorld::Reattach(ColliderProxy& proxy) {
    const auto again = [&] {
        proxy.Release();
        Attach(proxy);
    };
    // A member that stays with its body rebuilds the body's shape once, not on leaving and again on
    // rejoining.
    BodyProxy* body = proxy.Body();
    // The body is looked up afresh, since a changed parent may put the collider under another one.
    // ChangeMembers is used only when the old and new body are the same.
    if (body && FindBody(proxy.Owner().GetTransform()) == body)
        body->ChangeMembers(again);
    else
        again();
}

// Walks from the object itself up to the root and takes the first body the world holds, so the
// nearest one wins and bodies without a proxy are passed over.
BodyProxy* PhysicsWorld::FindBody(const Transform& transform) const {
    for (const Transform* t = &transform; t; t = t->Parent())
        for (RigidBody* body : t->GetSceneObject().GetComponents<RigidBody>())
            if (body->proxy) return body->proxy;
    return nullptr;
}

void PhysicsWorld::SyncBodies() {
    const int count = static_cast<int>(bodies.size());
    bodySyncs.resize(bodies.size());
    // This pass reads every pose before any is applied, so whether one was refused is known before
    // choosing how to sync.
    Workers::ForEachRange(count, BODIES_PER_TASK, [this](int begin, int end) {
        for (int i = begin; i < end; ++i)
            bodySyncs[i] = bodies[i]->Read();
    });
    // A refused pose puts its transform back, which may move the bodies below it: then each body is synced
    // in turn, reading the transforms as those before it left them.
    const bool refused = std::ranges::any_of(bodySyncs, [](const BodySync& sync) { return sync.refused; });
    const std::vector<ColliderProxy*> rescaled = refused ? SyncBodiesInTurn() : SyncBodiesSideBySide();
    // Reattaching waits until the sync is over, because it changes the member lists that were read
    // to gather these.
    for (ColliderProxy* member : rescaled)
        Reattach(*member);
}

std::vector<ColliderProxy*> PhysicsWorld::SyncBodiesInTurn() {
    std::vector<ColliderProxy*> rescaled;
    for (const auto& body : bodies) {
        if (body->LayerChanged()) body->RefreshPairs();
        if (body->SyncFromTransform())
            rescaled.insert(rescaled.end(), body->Members().begin(), body->Members().end());
        // TakeDepthChange stands first so that it is called for every body; the other way round,
        // `||` would skip it once the flag is set.
        bodyOrderDirty = body->TakeDepthChange() || bodyOrderDirty;
    }
    return rescaled;
}

std::vector<ColliderProxy*> PhysicsWorld::SyncBodiesSideBySide() {
    // Each body's Bullet side is its own, so the bodies are placed, and their new broadphase boxes worked
    // out, side by side on the workers; the broadphase is shared, so it takes the boxes here, in the bodies'
    // order (gathered, so that it can do part of its work on the workers too). A body whose layer changed has
    // its pairs refreshed first, with the box it had, so it is synced here whole.
    Workers::ForEachRange(static_cast<int>(bodies.size()), BODIES_PER_TASK, [this](int begin, int end) {
        for (int i = begin; i < end; ++i)
            if (!bodySyncs[i].layerChanged) {
                bodies[i]->Place(bodySyncs[i]);
                bodies[i]->ReadBox(bodySyncs[i]);
            }
    });
    std::vector<ColliderProxy*> rescaled;
    TrackedBroadphase& broadphase = bullet->Broadphase();
    broadphase.Gather();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyProxy& body = *bodies[i];
        BodySync& sync = bodySyncs[i];
        if (sync.layerChanged) {
            // Hands over the boxes gathered from earlier bodies before this one changes the
            // broadphase directly, which keeps the bodies' order. Gathering starts again
            // afterwards.
            broadphase.Flush();
            body.RefreshPairs();
            sync.rescaled = body.SyncFromTransform();
            sync.depthChanged = body.TakeDepthChange();
            broadphase.Gather();
        } else if (sync.moved) {
            body.RefreshBoxInWorld(sync);
        }
        if (sync.rescaled) rescaled.insert(rescaled.end(), body.Members().begin(), body.Members().end());
        bodyOrderDirty = sync.depthChanged || bodyOrderDirty;
    }
    // The boxes gathered since the last flush must reach the broadphase before anything else uses
    // it.
    broadphase.Flush();
    return rescaled;
}

void PhysicsWorld::SyncColliders() {
    // Which colliders changed is plain reading of transforms and layers, done on the workers; the changes are
    // made here, in the colliders' order.
    enum Change : std::uint8_t { NONE = 0, LAYER = 1, PLACEMENT = 2 };
    colliderChanges.assign(colliders.size(), NONE);
    constexpr int COLLIDERS_PER_TASK = 512;
    Workers::ForEachRange(static_cast<int>(colliders.size()), COLLIDERS_PER_TASK, [this](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const ColliderProxy& proxy = *colliders[i];
            // A collider inside a body's compound has no Bullet object of its own; its body's
            // layer is handled in SyncBodies.
            const bool layer = proxy.IsStandalone() && proxy.LayerChanged();
            colliderChanges[i] = (layer ? LAYER : NONE) | (proxy.SignatureChanged() ? PLACEMENT : NONE);
        }
    });
    std::vector<ColliderProxy*> moved;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderProxy& proxy = *colliders[i];
        if (colliderChanges[i] & LAYER) proxy.RefreshPairs();
        if (!(colliderChanges[i] & PLACEMENT)) continue;
        // A new scale or a different body needs the collider attached again. A mere move within
        // the same body, or of a static collider, only updates its placement.
        if (proxy.ScaleChanged() || FindBody(proxy.Owner().GetTransform()) != proxy.Body())
            moved.push_back(&proxy);
        else
            proxy.UpdatePlacement();
    }
    // Kept until the walk is over, so that every placement update is made before any collider is
    // rebuilt.
    for (ColliderProxy* proxy : moved)
        Reattach(*proxy);
}

void PhysicsWorld::RefreshPairsIfNeeded() {
    if (!pairsDirty) return;
    pairsDirty = false;
    btCollisionObjectArray& objects = bullet->World().getCollisionObjectArray();
    // Bullet drops and recreates the object's broadphase proxy here, so its pairs go through the
    // pair filter again.
    for (int i = 0; i < objects.size(); ++i)
        bullet->World().refreshBroadphaseProxy(objects[i]);
}

void PhysicsWorld::PrepareStep(float dt) {
    Workers::ForEachRange(static_cast<int>(bodies.size()), BODIES_PER_TASK, [this, dt](int begin, int end) {
        for (int i = begin; i < end; ++i)
            bodies[i]->PrepareStep(dt);
    });
}

// Triggers are separate Bullet objects rather than parts of the body's compound, so nothing in
// Bullet carries them along with the body.
void PhysicsWorld::FollowBodies() {
    for (const auto& body : bodies)
        if (body->HasTriggers())
            for (ColliderProxy* member : body->Members())
                if (member->IsTrigger()) member->FollowBody();
}

void PhysicsWorld::WriteBack() {
    // Parents first, so a nested body's write is not moved again by its parent's.
    if (bodyOrderDirty)
        std::stable_sort(bodies.begin(), bodies.end(),
                         [](const auto& a, const auto& b) { return a->Depth() < b->Depth(); });
    bodyOrderDirty = false;
    // Each body's Bullet side is its own, so bodies settle (and note that their broadphase boxes are now
    // behind) side by side on the workers. So do the transforms' writes, a run of bodies of one depth at a
    // time, in order: none of a run is above another, so they touch different transforms and none moves
    // another's.
    const int count = static_cast<int>(bodies.size());
    // Sized and filled after the sort, since entry i must belong to the body now at index i.
    writeBacks.resize(bodies.size());
    Workers::ForEachRange(count, BODIES_PER_TASK, [this](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            writeBacks[i] = bodies[i]->Settle();
            bodies[i]->MarkBoxStale();
        }
    });
    for (int begin = 0; begin < count;) {
        const int end = WriteBackRunEnd(begin);
        Workers::ForEachRange(end - begin, BODIES_PER_TASK, [this, begin](int first, int last) {
            // ForEachRange counts from zero, so `begin` is added back: a run of bodies 2 to 4 is
            // handed out as indices 0 to 2.
            for (int i = begin + first; i < begin + last; ++i)
                if (writeBacks[i].transform) bodies[i]->WriteBack(writeBacks[i]);
        });
        begin = end;
    }
}

int PhysicsWorld::WriteBackRunEnd(int begin) {
    // The writes read their parents' world poses: those are worked out and kept here first, so that the
    // writers only read them.
    const int count = static_cast<int>(writeBacks.size());
    // Stands for no writing body met yet. The first one therefore never ends the run, so each run
    // takes in at least one entry and the loop in WriteBack moves on.
    int depth = -1;
    int end = begin;
    // Depths 0, 0, 1, 1, 1 give the runs 0 to 2 and 2 to 5, ends excluded. Entries without a
    // transform write nothing and join any run. While bodies share objects, a run holds at most
    // one writing body.
    for (; end < count; ++end) {
        const BodyWriteBack& pose = writeBacks[end];
        if (!pose.transform) continue;
        // Bodies on one object write the same transform.
        if (depth >= 0 && (pose.depth != depth || bodiesShareObjects)) break;
        depth = pose.depth;
        if (pose.parent) static_cast<void>(pose.parent->Position()); // keeps its world pose
    }
    return end;
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Settles UseGlobal into a plain yes or no, so casts that stop at the same colliders share one
// kind and its kept results.
CastKind PhysicsWorld::KindOf(int layerMask, QueryTriggerInteraction triggers) const {
    return {layerMask, HitsTriggers(triggers)};
}

// Captures plain values only, so the filter can be kept and called from workers. With mask 5,
// layer 2 gives (5 >> 2) & 1 = 1 and may be hit, while layer 1 gives 0 and is passed by.
CastFilter PhysicsWorld::Filter(CastKind kind) {
    const auto mask = static_cast<std::uint32_t>(kind.first);
    const bool hitTriggers = kind.second;
    return [mask, hitTriggers](const Collider& collider) {
        const int layer = LayerMatrix::ValidLayer(collider.GetSceneObject().GetLayer());
        return ((mask >> layer) & 1u) != 0 && (hitTriggers || !collider.IsTrigger());
    };
}

bool PhysicsWorld::PrepareCast(const Vector3& origin, const Vector3& direction, float maxDistance,
                               CastKind kind) {
    // Infinity is a valid distance, as it means an unbounded cast, so the distance is checked for
    // NaN alone.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("Physics: a cast from " + Format(origin) + " along " + Format(direction) +
                   " is not finite; it finds nothing");
        return false;
    }
    // A zero direction or a distance not above zero finds nothing, without an error line.
    if (direction.Normalized() == Vector3::Zero() || !(maxDistance > 0)) return false;
    RefreshForCasts({&kind, 1});
    return true;
}

// Refreshes only boxes that casts of these kinds may stop at, and each kind once until the next
// step or filter change. If a kind accepts 3 of 10 bodies and 2 of those are stale, 2 boxes are
// refreshed and `boxesStale` stays true; a later kind that accepts all 10 clears it.
void PhysicsWorld::RefreshForCasts(std::span<const CastKind> kinds) {
    RefreshPairsIfNeeded();
    if (!boxesStale) return;
    // A change a filter sees (say, a body moving to another layer) may let a kind refreshed for stop at more.
    if (refreshedRevision != FilterRevision()) {
        refreshedKinds.clear();
        refreshedRevision = FilterRevision();
    }
    staleBodies.clear();
    bool allAccepted = false;
    bool refreshing = false;
    for (const CastKind& kind : kinds) {
        if (std::ranges::find(refreshedKinds, kind) != refreshedKinds.end()) continue;
        refreshedKinds.push_back(kind);
        refreshing = true;
        const auto& accepted = acceptedBodies.Of(kind, Filter(kind), bodies, FilterRevision(), bodyChanges);
        allAccepted = allAccepted || accepted.size() == bodies.size();
        std::ranges::copy_if(accepted, std::back_inserter(staleBodies),
                             [](const BodyProxy* body) { return body->BoxStale(); });
    }
    if (!refreshing) return;
    // In the world's order, as Bullet refreshes boxes itself.
    const auto worldIndex = [](const BodyProxy* body) { return body->Body().getWorldArrayIndex(); };
    std::ranges::sort(staleBodies, {}, worldIndex);
    // Two kinds may accept the same body. Sorting by world index has put the repeats side by side,
    // which is what `unique` needs.
    const auto repeats = std::ranges::unique(staleBodies);
    staleBodies.erase(repeats.begin(), repeats.end());
    // Bodies no cast so far may stop at keep their old boxes.
    boxesStale = !allAccepted;
    for (BodyProxy* body : staleBodies)
        body->RefreshBox();
}

// Leaves `hit` untouched on a miss. `length` must be the length the cast was made with, as the
// distance is the hit fraction of it: 0.25 of 40 units is 10.
bool PhysicsWorld::FinishCast(const CastHit& cast, float length, RaycastHit& hit) const {
    if (!cast.collider) return false;
    Collider& collider = *cast.collider;
    RigidBody* body = collider.AttachedRigidbody();
    hit.point = FromBullet(cast.point);
    hit.normal = FromBullet(cast.normal);
    hit.distance = cast.fraction * length;
    hit.collider = &collider;
    hit.rigidbody = body;
    // A collider held by a body reports the body's transform, which may belong to an object above
    // the collider's own.
    hit.transform = body ? &body->GetTransform() : &collider.GetTransform();
    return true;
}

} // namespace gatecrash::platform
