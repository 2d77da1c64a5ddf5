#include "platform/physics/ContactTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsObjectInfo.h"
#include "platform/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace gatecrash::platform {
namespace {
// Solid shapes closer than this count as touching (resting contacts hover around zero).
constexpr btScalar CONTACT_OFFSET = 0.01f;

const btManifoldPoint* FirstTouchingPoint(const btPersistentManifold& manifold, btScalar limit) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < limit) return &manifold.getContactPoint(i);
    return nullptr;
}
} // namespace

bool ContactTracker::Touch::operator<(const Touch& other) const {
    return low != other.low ? low < other.low : high < other.high;
}

void ContactTracker::Update(const ContactDispatcher& dispatcher) {
    std::vector<Touch> now = Collect(dispatcher);
    std::vector<Report> ends;
    std::vector<Report> begins;
    auto before = touching.begin();
    auto after = now.begin();
    while (before != touching.end() || after != now.end()) {
        if (after == now.end() || (before != touching.end() && *before < *after)) {
            ends.push_back(MakeReport(*before++, false));
        } else if (before == touching.end() || *after < *before) {
            FillSide(after->a, *after->proxyA, nullptr);
            FillSide(after->b, *after->proxyB, nullptr);
            begins.push_back(MakeReport(*after++, true));
        } else {
            FillSide(after->a, *after->proxyA, &before->a);
            FillSide(after->b, *after->proxyB, &before->b);
            ++before;
            ++after;
        }
    }
    touching = std::move(now);
    // Everything was read out of Bullet above: the listeners may now change the world freely.
    for (const Report& report : ends)
        Deliver(report);
    for (const Report& report : begins)
        Deliver(report);
}

std::vector<ContactTracker::Touch> ContactTracker::Collect(const ContactDispatcher& dispatcher) {
    std::vector<Touch> out;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* point = FirstTouchingPoint(manifold, CONTACT_OFFSET);
        Touch touch;
        if (point && MakeTouch(ProxyOf(*manifold.getBody0(), point->m_index0),
                               ProxyOf(*manifold.getBody1(), point->m_index1), touch)) {
            touch.manifold = &manifold;
            out.push_back(std::move(touch));
        }
    }
    for (const ContactDispatcher::TriggerOverlap& overlap : dispatcher.TriggerOverlaps()) {
        Touch touch;
        if (MakeTouch(ProxyOf(*overlap.object0, overlap.child0), ProxyOf(*overlap.object1, overlap.child1),
                      touch)) {
            touch.trigger = true;
            out.push_back(std::move(touch));
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(
        std::unique(out.begin(), out.end(), [](const Touch& x, const Touch& y) { return x.SamePair(y); }),
        out.end());
    return out;
}

bool ContactTracker::MakeTouch(ColliderProxy* proxy0, ColliderProxy* proxy1, Touch& touch) {
    if (!proxy0 || !proxy1) return false;
    touch.aIsBody0 = proxy0->Serial() < proxy1->Serial();
    touch.low = std::min(proxy0->Serial(), proxy1->Serial());
    touch.high = std::max(proxy0->Serial(), proxy1->Serial());
    touch.proxyA = touch.aIsBody0 ? proxy0 : proxy1;
    touch.proxyB = touch.aIsBody0 ? proxy1 : proxy0;
    return true;
}

void ContactTracker::FillSide(Side& side, const ColliderProxy& proxy, Side* previous) {
    BodyProxy* body = proxy.Body();
    Collider* collider = &proxy.Owner();
    RigidBody* rigidBody = body ? &body->Owner() : nullptr;
    if (previous && previous->collider.Get() == collider && previous->body.Get() == rigidBody) {
        side.collider = std::move(previous->collider);
        side.body = std::move(previous->body);
    } else {
        side.collider = collider;
        side.body = rigidBody;
    }
    side.velocity = body ? body->PreStepVelocity() : Vector3::Zero();
}

ContactTracker::Report ContactTracker::MakeReport(const Touch& touch, bool begin) {
    Report report{touch, begin, {}, {}};
    if (!touch.trigger && touch.a.collider && touch.b.collider) {
        report.forA = MakeCollision(touch, true, begin);
        report.forB = MakeCollision(touch, false, begin);
    }
    return report;
}

Collision ContactTracker::MakeCollision(const Touch& touch, bool forA, bool begin) {
    const Side& self = forA ? touch.a : touch.b;
    const Side& other = forA ? touch.b : touch.a;
    Collision collision;
    collision.collider = other.collider;
    collision.rigidbody = other.body;
    SceneObject& object = other.body ? other.body->GetSceneObject() : other.collider->GetSceneObject();
    collision.sceneObject = &object;
    collision.transform = &object.GetTransform();
    if (!begin) return collision;
    collision.relativeVelocity = other.velocity - self.velocity;
    // Bullet's normal points from body 1 towards body 0.
    const bool selfIsBody0 = forA == touch.aIsBody0;
    for (int i = 0; i < touch.manifold->getNumContacts(); ++i) {
        const btManifoldPoint& point = touch.manifold->getContactPoint(i);
        if (point.getDistance() >= CONTACT_OFFSET) continue;
        const Vector3 normal = FromBullet(point.m_normalWorldOnB);
        collision.contacts.push_back(
            {FromBullet((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f),
             selfIsBody0 ? normal : -normal, point.getDistance(), self.collider, other.collider});
    }
    return collision;
}

void ContactTracker::Deliver(const Report& report) {
    const Touch& touch = report.touch;
    if (!touch.a.collider || !touch.b.collider) return;
    const auto tell = [&](const Side& self, const Side& other, const Collision& collision) {
        ForEachListener(self, [&](Component& component) {
            // An earlier listener may have destroyed the other side.
            Collider* otherCollider = other.collider.Get();
            if (!otherCollider) return;
            if (touch.trigger && report.begin) component.OnTriggerBegin(*otherCollider);
            if (touch.trigger && !report.begin) component.OnTriggerEnd(*otherCollider);
            if (!touch.trigger && report.begin) component.OnCollisionBegin(collision);
            if (!touch.trigger && !report.begin) component.OnCollisionEnd(collision);
        });
    };
    tell(touch.a, touch.b, report.forA);
    tell(touch.b, touch.a, report.forB);
}

template <class Fn> void ContactTracker::ForEachListener(const Side& side, Fn&& fn) {
    std::vector<Ref<SceneObject>> objects;
    if (Collider* collider = side.collider.Get()) objects.emplace_back(&collider->GetSceneObject());
    if (RigidBody* body = side.body.Get(); body && (objects.empty() || objects[0] != &body->GetSceneObject()))
        objects.emplace_back(&body->GetSceneObject());
    for (const Ref<SceneObject>& objectRef : objects) {
        SceneObject* object = objectRef.Get();
        if (!object) continue;
        std::vector<Ref<Component>> listeners;
        for (const auto& component : object->Components())
            listeners.emplace_back(component.get());
        for (const Ref<Component>& listener : listeners) {
            Component* component = listener.Get();
            if (component && component->IsActiveAndEnabled()) fn(*component);
        }
    }
}

} // namespace gatecrash::platform
