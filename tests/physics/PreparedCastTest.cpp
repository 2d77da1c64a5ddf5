/*
 * Checks that a box cast prepared with PrefetchBoxCasts answers like a cast made afresh, even when
 * the scene changes after the preparation. Each case builds a new floor, steps the physics,
 * prepares the cast, applies one change and asks twice, first with the cast prepared and then with
 * the preparation cleared. The two answers must be equal, and the fresh one must also match the
 * table, so both being wrong in the same way would still fail.
 */
#include "support/PhysicsFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

using namespace platform;

// Casts made ahead answer exactly as casting at the time asked would, whatever changed in between.
class PreparedCastTest : public PhysicsFixture {
protected:
    struct Answer {
        bool found = false;
        const Collider* collider = nullptr;
        float distance = 0;
        bool operator==(const Answer&) const = default;
    };

    // The box's bottom starts at y = 2.95 and can travel 5 down, to -2.05, deep enough for the
    // lowered floor. layerMask and triggers are read on each call, so they must not change between
    // the prefetch and the casts that follow.
    BoxCastQuery Query() const {
        return {{0, 3, 0}, {0.2f, 0.05f, 0.2f}, Vector3::Down(), Quaternion::Identity(),
                5.0f,      layerMask,           triggers};
    }
    Answer Cast() {
        RaycastHit hit;
        const bool found = world.BoxCast(Query(), hit);
        // A miss is stored as null and zero whatever the hit holds, so two misses compare equal.
        // Two hits must agree in the exact distance.
        return {found, found ? hit.collider.Get() : nullptr, found ? hit.distance : 0.0f};
    }
    // The answer of the cast prepared before `change`, and of a fresh cast after it.
    std::pair<Answer, Answer> PreparedAndFresh(const std::function<void()>& change) {
        const std::vector<BoxCastQuery> queries{Query()};
        world.PrefetchBoxCasts(queries);
        change();
        const Answer prepared = Cast();
        // The empty list leaves nothing prepared, so the Cast in the return is worked out from the
        // scene as it is now.
        world.PrefetchBoxCasts({});
        return {prepared, Cast()};
    }

    // A kinematic body for the floor, with a second box on a child 1 higher (its top at y = 1).
    void AddSlab(SceneObject& floor) {
        floor.AddComponent<RigidBody>().SetIsKinematic(true);
        SceneObject& slab = Create("Slab", &floor.GetTransform());
        slab.GetTransform().SetLocalPosition({0, 1, 0});
        slab.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    }
    // Works only after AddSlab: it takes the floor's first child and dereferences its collider
    // unchecked.
    static BoxCollider& Slab(SceneObject& floor) {
        return *floor.GetTransform().GetChild(0).GetSceneObject().GetComponent<BoxCollider>();
    }

    int layerMask = BoxCastQuery::ALL_LAYERS;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

TEST_F(PreparedCastTest, AnswersAsACastAtTheTimeAskedWouldAfterEachKindOfChange) {
    struct Case {
        std::string name;
        int layerMask;
        QueryTriggerInteraction triggers;
        std::function<void(platform::Scene&, SceneObject& floor)> change;
        bool found;
        float distance;
        // The floor is a kinematic body whose compound also holds a second slab on a child, the floor's
        // "Slab" (changes there move no broadphase box until the world syncs).
        bool bodyFloor = false;
    };
    constexpr int ALL = BoxCastQuery::ALL_LAYERS;
    constexpr auto GLOBAL = QueryTriggerInteraction::UseGlobal;
    // Distances are 2.95 minus the height of the top that is hit: 2.95 for the floor at 0, 3.95
    // once it is lowered to -1, 1.45 for the crate's top at 1.5. In the last three rows the slab
    // would stop the cast at 1.95, so 2.95 shows that it was passed over while the floor's own box
    // still counted.
    const std::vector<Case> cases{
        {"nothing changed", ALL, GLOBAL, [](auto&, auto&) {}, true, 2.95f},
        {"the floor's collider is disabled", ALL, GLOBAL,
         [](auto&, SceneObject& floor) { floor.GetComponent<BoxCollider>()->SetEnabled(false); }, false, 0},
        {"the floor was moved and the move synced", ALL, GLOBAL,
         [](auto&, SceneObject& floor) {
             floor.GetTransform().SetPosition({0, -1.5f, 0});
             Physics::SyncTransforms();
         },
         true, 3.95f},
        {"the floor left the cast's layers", 1 << 0, GLOBAL,
         [](auto&, SceneObject& floor) { floor.SetLayer(4); }, false, 0},
        {"the floor became a trigger the cast ignores", ALL, QueryTriggerInteraction::Ignore,
         [](auto&, SceneObject& floor) { floor.GetComponent<BoxCollider>()->SetIsTrigger(true); }, false, 0},
        {"a box appeared on the way", ALL, GLOBAL,
         [](platform::Scene& scene, auto&) {
             BoxObject(scene, "Crate", {0, 1, 0}, {1, 1, 1}, false);
         },
         true, 1.45f},
        {"the floor's object was deactivated", ALL, GLOBAL,
         [](auto&, SceneObject& floor) { floor.SetActive(false); }, false, 0},
        {"a slab of the floor's body is disabled", ALL, GLOBAL,
         [](auto&, SceneObject& floor) { Slab(floor).SetEnabled(false); }, true, 2.95f, true},
        {"a slab of the floor's body left the cast's layers", 1 << 0, GLOBAL,
         [](auto&, SceneObject& floor) { Slab(floor).GetSceneObject().SetLayer(4); }, true, 2.95f, true},
        {"a slab of the floor's body became a trigger the cast ignores", ALL, QueryTriggerInteraction::Ignore,
         [](auto&, SceneObject& floor) { Slab(floor).SetIsTrigger(true); }, true, 2.95f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene, so no change made by an earlier one carries over.
        Engine().GetScene().Clear();
        layerMask = c.layerMask;
        triggers = c.triggers;
        SceneObject& floor = Floor();
        if (c.bodyFloor) AddSlab(floor);
        StepPhysics();
        const auto [prepared, fresh] = PreparedAndFresh([&] { c.change(Engine().GetScene(), floor); });
        EXPECT_EQ(prepared, fresh);
        EXPECT_EQ(fresh.found, c.found);
        if (c.found) {
            EXPECT_NEAR(fresh.distance, c.distance, 0.01f);
        }
    }
}

} // namespace
} // namespace gatecrash::testing
