/*
 * Compares the pairs that touch after a step with those kept from the step before, and tells
 * components on both sides what began and what ended. Solid pairs come from the dispatcher's
 * manifolds and trigger pairs from its overlap list; both are keyed by collider serials and
 * sorted, so one walk over the two lists finds the differences. What the reports need from Bullet
 * is read, largely on workers, before the first listener is called. From then on colliders, bodies
 * and objects are reached through handles, because a listener may destroy them or run another
 * step.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Workers.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsObjectInfo.h"
#include "platform/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <optional>

namespace gatecrash::platform {
namespace {
// Solid shapes closer than this count as touching (resting contacts hover around zero).
constexpr btScalar CONTACT_OFFSET = 0.01f;

// Gives null when no point is under the limit. The comparison is strict, so a point exactly at the
// limit does not count.
const btManifoldPoint* FirstTouchingPoint(const btPersistentManifold& manifold, btScalar limit) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < limit) return &manifold.getContactPoint(i);
    return nullptr;
}
} // namespace

bool ContactTracker::Pair::operator<(const Pair& other) const {
    return low != other.low ? low < other.low : high < other.high;
}

void ContactTracker::Update(const ContactDispatcher& dispatcher) {
    Collect(dispatcher);
    // With no collider built or released since, a pair that goes on touching has the same sides.
    const bool sameMembers = ColliderProxy::Changes() == membersSeen;
    // Returning here leaves the old manifold and proxy pointers in `touching`. They are not
    // followed later: an ended pair is reported from its handles and flags, and one that goes on
    // takes its fresh Pair from `found`.
    if (sameMembers && SamePairs()) return;
    // Moving the spare lists out leaves the members empty, so an Update run by a listener cannot
    // disturb the reports being walked here.
    std::vector<Report> ends = std::move(spareEnds);
    std::vector<Report> begins = std::move(spareBegins);
    Merge(ends, begins, sameMembers);
    ReadReports(ends, begins);
    // The new state must be in place before delivery. A nested Update compares against `touching`
    // and fills `next` from empty, and a collider built by a listener must make the change count
    // differ from `membersSeen`.
    touching.swap(next);
    membersSeen = ColliderProxy::Changes();
    next.clear();
    // Everything was read out of Bullet above: the listeners may now change the world freely.
    DeliverAll(ends, begins);
    // Clearing drops the handles but keeps the room, which then goes back to the members for the
    // next step.
    ends.clear();
    begins.clear();
    spareEnds = std::move(ends);
    spareBegins = std::move(begins);
}

// Both lists must be sorted and free of repeats. With (1,2), (1,5) in `touching` and (1,5), (2,3)
// in `found`, (1,2) ends, (1,5) goes on as next[0], and (2,3) begins as next[1], so `beginsAt`
// gets 1. `next` comes out sorted and can serve as the following step's `touching`.
void ContactTracker::Merge(std::vector<Report>& ends, std::vector<Report>& begins, bool sameMembers) {
    auto before = touching.begin();
    auto after = found.cbegin();
    while (before != touching.end() || after != found.cend()) {
        if (after == found.cend() || (before != touching.end() && before->pair < *after)) {
            ends.push_back({std::move(*before++), false, {}, {}, {}, 0, true});
        } else if (before == touching.end() || *after < before->pair) {
            // Its sides are filled on the workers.
            beginsAt.push_back(next.size());
            // Its place is noted as an index because `next` may reallocate while it grows.
            next.push_back({*after++, {}, {}});
            begins.push_back({{}, true, {}, {}, {}, 0, true});
        } else {
            next.push_back(MakeTouch(*after++, &*before++, sameMembers));
        }
    }
}

void ContactTracker::ReadReports(std::vector<Report>& ends, std::vector<Report>& begins) {
    // The reads (handles, points, who could hear) are cache misses each and write only their own report.
    const int endCount = static_cast<int>(ends.size());
    // One index range covers both lists, ends first: with 3 ends and 2 begins, index 4 is
    // begins[1]. Each begin has its own entry in `next`, and no list changes size here, so the
    // tasks never write to the same element.
    Workers::ForEachRange(endCount + static_cast<int>(begins.size()), REPORT_GRAIN, [&](int first, int last) {
        for (int i = first; i < last; ++i) {
            if (i < endCount) {
                Complete(ends[static_cast<std::size_t>(i)]);
                continue;
            }
            const auto begin = static_cast<std::size_t>(i - endCount);
            Begin(begins[begin], next[beginsAt[begin]]);
        }
    });
    beginsAt.clear();
}

void ContactTracker::DeliverAll(const std::vector<Report>& ends, const std::vector<Report>& begins) {
    // Until a listener runs, the world is as the reports were read from it: one nobody could hear then
    // needs no second look.
    bool listenersRan = false;
    // Deliver stands on the left of the `||` so that it still runs once a listener has run. From
    // that point reports marked inaudible are tried too, since a listener may have added a
    // component that hears them.
    for (const std::vector<Report>* reports : {&ends, &begins})
        for (const Report& report : *reports)
            if (listenersRan || report.audible) listenersRan = Deliver(report) || listenersRan;
}

void ContactTracker::Begin(Report& report, Touch& touch) {
    FillSide(touch.a, *touch.pair.proxyA, nullptr);
    FillSide(touch.b, *touch.pair.proxyB, nullptr);
    // The copy must follow both fills, because Complete works on the report's own touch.
    report.touch = touch;
    Complete(report);
}

void ContactTracker::Collect(const ContactDispatcher& dispatcher) {
    // Reading a manifold's pieces is a few cache misses each and writes nothing shared.
    found.resize(static_cast<std::size_t>(dispatcher.getNumManifolds()));
    Workers::ForEachRange(dispatcher.getNumManifolds(), MANIFOLD_GRAIN, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            found[static_cast<std::size_t>(i)] = ReadManifold(*dispatcher.getManifoldByIndexInternal(i));
    });
    // This has to come before the trigger pairs are added: they carry no manifold and would be
    // erased as well.
    std::erase_if(found, [](const Pair& pair) { return !pair.manifold; });
    for (const ContactDispatcher::TriggerOverlap& overlap : dispatcher.TriggerOverlaps()) {
        Pair pair;
        if (MakePair(ProxyOf(*overlap.object0, overlap.child0), ProxyOf(*overlap.object1, overlap.child1),
                     pair)) {
            pair.trigger = true;
            found.push_back(pair);
        }
    }
    // Sorting brings repeats of a pair together, so that unique leaves one entry for each. Merge
    // and SamePairs both rely on this order.
    std::sort(found.begin(), found.end());
    found.erase(
        std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.SamePair(y); }),
        found.end());
}

ContactTracker::Pair ContactTracker::ReadManifold(const btPersistentManifold& manifold) {
    // The manifold pointer stays null unless a point touches and both pieces are known; Collect
    // removes entries by that mark. The first touching point's indices pick the compound children
    // for the whole manifold.
    Pair pair;
    const btManifoldPoint* point = FirstTouchingPoint(manifold, CONTACT_OFFSET);
    if (point && MakePair(ProxyOf(*manifold.getBody0(), point->m_index0),
                          ProxyOf(*manifold.getBody1(), point->m_index1), pair))
        pair.manifold = &manifold;
    return pair;
}

bool ContactTracker::SamePairs() const {
    // Given both end iterators, std::equal also fails on different lengths, so an added or missing
    // pair is noticed.
    return std::equal(touching.begin(), touching.end(), found.begin(), found.end(),
                      [](const Touch& touch, const Pair& pair) { return touch.pair.SamePair(pair); });
}

bool ContactTracker::MakePair(ColliderProxy* proxy0, ColliderProxy* proxy1, Pair& pair) {
    if (!proxy0 || !proxy1) return false;
    // Side a is the lower serial, whichever order Bullet has. Serials 7 and 3 give low 3, high 7,
    // proxyA = proxy1 and `aIsBody0` false, which MakeCollision needs later to orient the normals.
    pair.aIsBody0 = proxy0->Serial() < proxy1->Serial();
    pair.low = std::min(proxy0->Serial(), proxy1->Serial());
    pair.high = std::max(proxy0->Serial(), proxy1->Serial());
    pair.proxyA = pair.aIsBody0 ? proxy0 : proxy1;
    pair.proxyB = pair.aIsBody0 ? proxy1 : proxy0;
    return true;
}

ContactTracker::Touch ContactTracker::MakeTouch(const Pair& pair, Touch* previous, bool sameMembers) {
    if (previous && sameMembers) return {pair, std::move(previous->a), std::move(previous->b)};
    Touch touch{pair, {}, {}};
    FillSide(touch.a, *pair.proxyA, previous ? &previous->a : nullptr);
    FillSide(touch.b, *pair.proxyB, previous ? &previous->b : nullptr);
    return touch;
}

// A serial names one piece for the world's whole life and a piece one collider, so a pair that goes on
// touching has the same (living) colliders; only the body a piece belongs to may have changed. The velocity
// is what begin reports tell, so a going-on pair need not read it.
void ContactTracker::FillSide(Side& side, const ColliderProxy& proxy, Side* previous) {
    BodyProxy* body = proxy.Body();
    RigidBody* rigidBody = body ? &body->Owner() : nullptr;
    // Two null bodies also match, so a collider that stays without a body keeps its handles. After
    // a change of body both handles are made anew.
    if (previous && previous->body.Get() == rigidBody) {
        side.collider = std::move(previous->collider);
        side.body = std::move(previous->body);
        return;
    }
    side.collider = &proxy.Owner();
    side.body = rigidBody;
    side.velocity = body ? body->PreStepVelocity() : Vector3::Zero();
}

void ContactTracker::Complete(Report& report) {
    const Touch& kept = report.touch;
    // Trigger reports leave here with `audible` still true, so Deliver always looks for their
    // listeners. They need no objects or points, as they pass on just the other collider.
    if (kept.pair.trigger || !kept.a.collider || !kept.b.collider) return;
    report.objectOfA = &ObjectOf(kept.a);
    report.objectOfB = &ObjectOf(kept.b);
    const auto hears = [&report](const Component& component) { return CanHear(report, component); };
    report.audible = AnyHears(kept.a, hears) || AnyHears(kept.b, hears);
    // An ended pair's manifold pointer dates from an earlier step and may no longer be valid, so
    // only a begin reads points.
    if (!report.begin) return;
    static_assert(MAX_POINTS == MANIFOLD_CACHE_SIZE);
    const btPersistentManifold& manifold = *kept.pair.manifold;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // A manifold can also hold points that do not touch: one at 0.004 is kept, one at 0.02 is
        // left out.
        if (point.getDistance() >= CONTACT_OFFSET) continue;
        report.points[report.pointCount++] = {
            FromBullet((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f),
            FromBullet(point.m_normalWorldOnB), point.getDistance()};
    }
}

SceneObject& ContactTracker::ObjectOf(const Side& side) {
    return side.body ? side.body->GetSceneObject() : side.collider->GetSceneObject();
}

Collision ContactTracker::MakeCollision(const Report& report, bool forA) {
    const Touch& touch = report.touch;
    const Side& self = forA ? touch.a : touch.b;
    const Side& other = forA ? touch.b : touch.a;
    Collision collision;
    collision.collider = other.collider;
    collision.rigidbody = other.body;
    collision.sceneObject = forA ? report.objectOfB : report.objectOfA;
    if (SceneObject* object = collision.sceneObject.Get()) collision.transform = &object->GetTransform();
    if (!report.begin) return collision;
    collision.relativeVelocity = other.velocity - self.velocity;
    // The stored normal points towards body 0, so it is right for that side and is flipped for the
    // other. If `aIsBody0` is false, side b is body 0: forA false equals false, and b gets the
    // normal unflipped.
    const bool selfIsBody0 = forA == touch.pair.aIsBody0;
    for (std::size_t i = 0; i < report.pointCount; ++i) {
        const Point& point = report.points[i];
        collision.contacts.push_back({point.position, selfIsBody0 ? point.normalOnB : -point.normalOnB,
                                      point.distance, self.collider, other.collider});
    }
    return collision;
}

bool ContactTracker::CanHear(const Report& report, const Component& component) {
    // HearsCollisions is asked only for solid pairs, and separately for begin and end; for a
    // trigger every component counts as a possible listener.
    return report.touch.pair.trigger || component.HearsCollisions(report.begin);
}

std::array<SceneObject*, 2> ContactTracker::Audience(const Side& side) {
    Collider* collider = side.collider.Get();
    RigidBody* body = side.body.Get();
    SceneObject* first = collider ? &collider->GetSceneObject() : nullptr;
    // Left null when the collider sits on the body's own object, so that its components are not
    // told twice.
    SceneObject* second = body && first != &body->GetSceneObject() ? &body->GetSceneObject() : nullptr;
    return {first, second};
}

template <class Hears> bool ContactTracker::AnyHears(const Side& side, const Hears& hears) {
    return std::ranges::any_of(Audience(side), [&hears](const SceneObject* object) {
        return object && std::ranges::any_of(object->Components(),
                                             [&hears](const auto& component) { return hears(*component); });
    });
}

bool ContactTracker::Deliver(const Report& report) {
    const Touch& touch = report.touch;
    if (!touch.a.collider || !touch.b.collider) return false;
    const bool trigger = touch.pair.trigger;
    // Deafness only grows, so a component deaf when the listeners are gathered is deaf when its turn comes.
    const auto hears = [&](const Component& component) { return CanHear(report, component); };
    const auto tell = [&](const Side& self, const Side& other, bool forA) {
        // Built for the first listener that needs it, then reused for the rest of that side.
        std::optional<Collision> collision;
        return ForEachListener(self, hears, [&](Component& component) {
            // An earlier listener may have destroyed the other side.
            Collider* otherCollider = other.collider.Get();
            if (!otherCollider) return;
            if (trigger && report.begin) component.OnTriggerBegin(*otherCollider);
            if (trigger && !report.begin) component.OnTriggerEnd(*otherCollider);
            if (trigger) return;
            if (!collision) collision = MakeCollision(report, forA);
            if (report.begin)
                component.OnCollisionBegin(*collision);
            else
                component.OnCollisionEnd(*collision);
        });
    };
    // Kept as a separate statement so that side b is told even when side a had listeners; a single
    // `||` over both calls would skip it.
    const bool toldA = tell(touch.a, touch.b, true);
    return tell(touch.b, touch.a, false) || toldA;
}

template <class Hears, class Fn>
bool ContactTracker::ForEachListener(const Side& side, const Hears& hears, Fn&& fn) {
    // Most reports have nobody to hear them, which needs no handles to find out.
    if (!AnyHears(side, hears)) return false;
    // Handles, because a listener on the first object may destroy the second before its turn.
    std::array<Ref<SceneObject>, 2> objects;
    std::size_t count = 0;
    for (SceneObject* object : Audience(side))
        if (object) objects[count++] = object;
    std::vector<Ref<Component>> listeners = std::move(spareListeners);
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* object = objects[i].Get();
        if (!object) continue;
        // Listeners are gathered just before their object's turn and walked as a separate list, so
        // callbacks may add or remove components without upsetting the loop.
        listeners.clear();
        for (const auto& component : object->Components())
            if (hears(*component)) listeners.emplace_back(component.get());
        for (const Ref<Component>& listener : listeners) {
            Component* component = listener.Get();
            // Checked at the component's turn, since an earlier listener may have destroyed or
            // disabled it.
            if (component && component->IsActiveAndEnabled()) fn(*component);
        }
    }
    listeners.clear();
    spareListeners = std::move(listeners);
    return true;
}

} // namespace gatecrash::platform
