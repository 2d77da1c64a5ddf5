#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"

#include <array>
#include <cstddef>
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
class SceneObject;

// Turns what touches after each step into begin and end reports. Each side of a pair is the collider's object
// and the object of its rigid body (when that is another object); their enabled components hear about the
// collider of the other side. A pair whose collider was destroyed is dropped without a report. The lists a
// step is read into keep their room from step to step; listeners may run another step from a report.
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
    // What touches, as read out of a step: small, so sorting a step's pairs moves little.
    struct Pair {
        std::uint64_t low = 0; // collider serials, low < high
        std::uint64_t high = 0;
        bool trigger = false;
        const btPersistentManifold* manifold = nullptr;
        bool aIsBody0 = true;
        // The pieces the sides are read from; valid only while the step is read out.
        const ColliderProxy* proxyA = nullptr;
        const ColliderProxy* proxyB = nullptr;
        bool operator<(const Pair& other) const;
        bool SamePair(const Pair& other) const { return low == other.low && high == other.high; }
    };
    struct Touch {
        Pair pair;
        Side a; // the low serial's side
        Side b;
    };
    // A touching point as read out of the step.
    struct Point {
        Vector3 position;
        Vector3 normalOnB; // Bullet's: from body 1 towards body 0
        float distance = 0;
    };
    static constexpr std::size_t MAX_POINTS = 4; // a manifold's capacity
    static constexpr int MANIFOLD_GRAIN = 128;   // manifolds read per worker task
    static constexpr int REPORT_GRAIN = 32;      // reports read per worker task
    // The collisions are made from this only when a listener hears them (making handles is what many reports
    // cost), from what the step left: the point data and the object each side is told about.
    struct Report {
        Touch touch;
        bool begin = false;
        Ref<SceneObject> objectOfA; // the body's object, else the collider's
        Ref<SceneObject> objectOfB;
        std::array<Point, MAX_POINTS> points{};
        std::size_t pointCount = 0;
        bool audible = true; // false when no component of either side could hear it as the step left them
    };

    // Fills `found` with the touching pairs of the last step, sorted and without repeats.
    void Collect(const ContactDispatcher& dispatcher);
    // The manifold's pair, or one without a manifold when it does not touch (or a piece is being rebuilt).
    static Pair ReadManifold(const btPersistentManifold& manifold);
    // True when `found` holds the pairs of `touching`, in order: nothing began or ended.
    bool SamePairs() const;
    // Walks `touching` and `found` side by side into `next`: the pairs that ended, began and go on.
    void Merge(std::vector<Report>& ends, std::vector<Report>& begins, bool sameMembers);
    // False when a piece belongs to no collider (a shape being rebuilt).
    static bool MakePair(ColliderProxy* proxy0, ColliderProxy* proxy1, Pair& pair);
    // The pair with its sides filled from its pieces, taking the handles of the same pair's sides from the
    // last step when they still name the same collider and body (making handles is what reading many pairs
    // costs); with `sameMembers` (no collider built or released since) they do without a look.
    static Touch MakeTouch(const Pair& pair, Touch* previous, bool sameMembers);
    static void FillSide(Side& side, const ColliderProxy& proxy, Side* previous);
    // Fills the reports (and the sides of the touches that began) on the workers.
    void ReadReports(std::vector<Report>& ends, std::vector<Report>& begins);
    // Ends first, then begins, each in pair order.
    void DeliverAll(const std::vector<Report>& ends, const std::vector<Report>& begins);
    // Fills the sides of a touch that began and its report from them.
    static void Begin(Report& report, Touch& touch);
    // Takes what the report tells from the step: the objects, the points of a begin, whether it is audible.
    static void Complete(Report& report);
    static SceneObject& ObjectOf(const Side& side);
    // What side a (or b) hears about the other side.
    static Collision MakeCollision(const Report& report, bool forA);
    static bool CanHear(const Report& report, const Component& component);
    // The objects whose components hear a side: its collider's, and its body's when that is another.
    static std::array<SceneObject*, 2> Audience(const Side& side);
    template <class Hears> static bool AnyHears(const Side& side, const Hears& hears);
    // True when someone could hear it (and so listeners may have run).
    bool Deliver(const Report& report);
    // `fn` for the enabled components of the side's objects that were there, and could hear, when it began;
    // false when none could hear.
    template <class Hears, class Fn> bool ForEachListener(const Side& side, const Hears& hears, Fn&& fn);

    std::vector<Touch> touching;   // sorted by pair
    std::uint64_t membersSeen = 0; // the colliders' change count when `touching` was read
    // Room kept from step to step. The spare lists are taken while reports are delivered, so a step that a
    // listener runs makes its own.
    std::vector<Pair> found;
    std::vector<Touch> next;
    std::vector<std::size_t> beginsAt; // where each begin's touch is in `next`, while a step is read out
    std::vector<Report> spareEnds;
    std::vector<Report> spareBegins;
    std::vector<Ref<Component>> spareListeners;
};

} // namespace gatecrash::platform
