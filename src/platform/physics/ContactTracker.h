#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"

#include <cstdint>
#include <vector>

class btCollisionObject;
class btPersistentManifold;

namespace gatecrash::platform {

class Collider;
class ColliderProxy;
class Component;
class ContactDispatcher;
class RigidBody;

// Turns what touches after each step into begin and end reports. Each side of a pair is the collider's object
// and the object of its rigid body (when that is another object); their enabled components hear about the
// collider of the other side. A pair whose collider was destroyed is dropped without a report.
class ContactTracker {
public:
    // Reads the touching pairs out of the last step, then reports ends (first) and begins, each in pair
    // order.
    void Update(const ContactDispatcher& dispatcher);

private:
    struct Side {
        Ref<Collider> collider;
        Ref<RigidBody> body;
        Vector3 velocity;
    };
    struct Touch {
        std::uint64_t low = 0; // collider serials, low < high
        std::uint64_t high = 0;
        Side a; // the low serial's side
        Side b;
        bool trigger = false;
        const btPersistentManifold* manifold = nullptr;
        bool aIsBody0 = true;
        // The pieces the sides are read from; valid only while the step is read out.
        const ColliderProxy* proxyA = nullptr;
        const ColliderProxy* proxyB = nullptr;
        bool operator<(const Touch& other) const;
        bool SamePair(const Touch& other) const { return low == other.low && high == other.high; }
    };
    struct Report {
        Touch touch;
        bool begin = false;
        Collision forA; // what side a hears (about b)
        Collision forB;
    };

    static std::vector<Touch> Collect(const ContactDispatcher& dispatcher);
    // False when a piece belongs to no collider (a shape being rebuilt).
    static bool MakeTouch(ColliderProxy* proxy0, ColliderProxy* proxy1, Touch& touch);
    // Fills a side from its piece, taking the handles of the same pair's side from the last step when they
    // still name the same collider and body (making handles is what reading many pairs costs).
    static void FillSide(Side& side, const ColliderProxy& proxy, Side* previous);
    static Report MakeReport(const Touch& touch, bool begin);
    static Collision MakeCollision(const Touch& touch, bool forA, bool begin);
    static void Deliver(const Report& report);
    template <class Fn> static void ForEachListener(const Side& side, Fn&& fn);

    std::vector<Touch> touching; // sorted by pair
};

} // namespace gatecrash::platform
