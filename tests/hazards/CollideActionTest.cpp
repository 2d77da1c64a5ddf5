/*
 * Checks a component that passes trigger or collision contacts on to its listeners, filtered by
 * contact kind and tag. The fixture attaches listeners that write each event and the other
 * object's name into one shared list, so order and count can be compared. One test calls the
 * contact methods directly for every listed setting, another lets a falling ball cause real
 * contacts. The last one raises an event that nobody listens to.
 */
#include "combat/CollideAction.h"

#include "support/PhysicsFixture.h"

#include <vector>

namespace gatecrash::testing {
namespace {

using namespace platform;

class CollideActionTest : public PhysicsFixture {
protected:
    CollideAction& Listen(SceneObject& object, bool isTrigger, std::string targetTag) {
        auto& action = object.AddComponent<CollideAction>();
        action.isTrigger = isTrigger;
        action.targetTag = std::move(targetTag);
        // The listeners write into the fixture's list, so events from several components end up in
        // one sequence.
        action.collideEnter.AddListener([this](Transform* t) { heard.push_back("enter:" + Name(t)); });
        action.collideExit.AddListener([this](Transform* t) { heard.push_back("exit:" + Name(t)); });
        return action;
    }

    // A missing transform is written as "null", so it shows up in the comparison instead of
    // crashing the test.
    static std::string Name(Transform* t) { return t ? t->GetSceneObject().GetName() : "null"; }

    std::vector<std::string> heard;
};

TEST_F(CollideActionTest, RelaysOnlyTheChosenContactKindAndTag) {
    const struct {
        bool isTrigger;
        const char* targetTag;
        bool triggerHeard;
        bool collisionHeard;
    } cases[] = {
        {true, "NULL", true, false},    {false, "NULL", false, true},     {true, "Player", true, false},
        {false, "Player", false, true}, {true, "EnemyObs", false, false}, {false, "EnemyObs", false, false},
    };
    for (const auto& c : cases) {
        SceneObject& other = Create("Other");
        other.SetTag("Player");
        auto& collider = other.AddComponent<SphereCollider>();
        SceneObject& self = Create("Self");
        CollideAction& action = Listen(self, c.isTrigger, c.targetTag);
        heard.clear();
        action.OnTriggerBegin(collider);
        action.OnTriggerEnd(collider);
        EXPECT_EQ(heard.size(), c.triggerHeard ? 2u : 0u) << c.isTrigger << " " << c.targetTag;
        // The list is emptied between the two halves, so trigger events cannot be mistaken for
        // collision events.
        heard.clear();
        Collision hit;
        // No physics runs in this test, so the contact is filled in by hand, with collider, object
        // and transform all pointing at the same other object.
        hit.collider = &collider;
        hit.sceneObject = &other;
        hit.transform = &other.GetTransform();
        action.OnCollisionBegin(hit);
        action.OnCollisionEnd(hit);
        const std::vector<std::string> expected = c.collisionHeard
                                                      ? std::vector<std::string>{"enter:Other", "exit:Other"}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(heard, expected) << c.isTrigger << " " << c.targetTag;
        // Both objects are removed, so the next case starts without leftovers from this one.
        Scene().DestroyImmediate(other);
        Scene().DestroyImmediate(self);
    }
}

TEST_F(CollideActionTest, RealContactsRaiseEnterAndExitWithTheOtherTransform) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Listen(zone, true, "Player");
    SceneObject& floor = Floor();
    // The floor is moved far below the zone, so the ball can leave the zone before it lands.
    floor.GetTransform().SetPosition({0, -20.5f, 0});
    Listen(floor, false, "NULL");
    Capsule("Ball", {0, 5, 0}).SetTag("Player");
    StepPhysics(150);
    // The ball enters and leaves the zone's trigger, then hits the floor. It stays on the floor
    // until the steps run out, so there is no second exit.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter:Ball", "exit:Ball", "enter:Ball"}));
}

TEST_F(CollideActionTest, WithoutListenersRaisingIsHarmless) {
    SceneObject& self = Create("Self");
    auto& action = self.AddComponent<CollideAction>();
    SceneObject& other = Create("Other");
    // The component keeps its default settings and has no listeners; the call must return without
    // writing to the log.
    action.OnTriggerBegin(other.AddComponent<SphereCollider>());
    EXPECT_EQ(Logs().Lines().size(), 0u);
}

} // namespace
} // namespace gatecrash::testing
