/*
 * Loads one scene text holding the five hazard components and checks that the values reach their
 * fields, references and event listeners. A small helper component, registered by name like the
 * real ones, stands in as the receiver of a scene-bound event. After loading, one step lets the
 * components start, and the test then looks up each object by name to inspect it.
 */
#include "combat/BoxObstacle.h"
#include "combat/CollideAction.h"
#include "combat/DistanceJoint3D.h"
#include "combat/Enemy.h"
#include "combat/Hammer.h"

#include "support/DataFixture.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/visuals/TextLabel3D.h"

namespace gatecrash::testing {
namespace {

using namespace platform;

// Takes the transform a scene-bound event hands over.
class TransformCatcher : public Component {
public:
    void Catch(Transform* transform) { caught = transform; }
    Transform* caught = nullptr;
};

// Runs during static initialisation, so the type and its method are known by name before a scene
// text refers to them.
const auto registration =
    ComponentRegistration<TransformCatcher>("TransformCatcher").Method("Catch", &TransformCatcher::Catch);

class HazardsSceneDataTest : public DataFixture {
protected:
    // The scene contains a RigidBody, so the physics world is installed before loading.
    HazardsSceneDataTest() { PhysicsWorld::Install(Engine()); }
};

TEST_F(HazardsSceneDataTest, SceneDataFillsTheHazardsByTheirFieldNames) {
    // Keys match the C++ field names in spelling and case, as in "Spring" beside "distanceOffset",
    // and an enum is given by its enumerator's name. A "ref" starts with an object's id and
    // continues with child names, as in "hammer/Handle". The "$event" argument passes on what the
    // event itself delivers instead of a fixed value.
    const auto roots = LoadSceneText(R"({ "objects": [
      { "id": "catcher", "name": "Catcher", "components": [ { "type": "TransformCatcher" } ] },
      { "id": "zone", "name": "Zone", "components": [ { "type": "CollideAction", "isTrigger": false,
          "targetTag": "Player", "collideEnter": [ { "target": { "ref": "catcher", "component": "TransformCatcher" },
                                                    "method": "Catch", "argument": "$event" } ] } ] },
      { "id": "hammer", "name": "Hammer", "components": [ { "type": "Hammer", "hitMode": "BothSide",
          "axis": [0, 0, 1], "reverse": true, "handle": { "ref": "hammer/Handle", "component": "Transform" } } ],
        "children": [ { "id": "handle", "name": "Handle" } ] },
      { "id": "box", "name": "Box", "components": [ { "type": "BoxObstacle", "random": true, "minRange": 2,
          "maxRange": 3, "multiplyFactor": 4, "changeTextColor": false,
          "countText": [ { "ref": "box/Label", "component": "TextLabel3D" } ] } ],
        "children": [ { "id": "label", "name": "Label", "components": [ { "type": "TextLabel3D" } ] } ] },
      { "id": "weight", "name": "Weight", "components": [ { "type": "RigidBody" }, { "type": "DistanceJoint3D",
          "activeOnAwake": false, "Spring": 0.5, "Damper": 2, "distanceOffset": 1,
          "ConnectedRigidbody": { "ref": "catcher", "component": "Transform" } } ] },
      { "id": "enemy", "name": "Enemy", "components": [ { "type": "Enemy", "randomStartFightIdle": false,
          "fightIdleIndex": 1, "deadColor": [0.2, 0.1, 0.1, 1], "throwForce": [1, 2, 3], "moveSpeed": 4 } ] }
    ] })");
    // Handle and Label are children, so they do not count as roots.
    ASSERT_EQ(roots.size(), 6u);
    // The box's number and the joint's method are read below, after the components have had this
    // step to start.
    Step();

    auto* zone = Scene().Find("Zone")->GetComponent<CollideAction>();
    Collision hit;
    SceneObject& player = Create("Runner");
    player.SetTag("Player");
    // The collision is built by hand with just the other object's transform, which is enough for
    // the tag check and the event. The object is named Runner, so the match has to come from its
    // tag.
    hit.transform = &player.GetTransform();
    zone->OnCollisionBegin(hit);
    EXPECT_EQ(Scene().Find("Catcher")->GetComponent<TransformCatcher>()->caught, &player.GetTransform());

    const auto* hammer = Scene().Find("Hammer")->GetComponent<Hammer>();
    EXPECT_EQ(hammer->hitMode, Hammer::HitMode::BothSide);
    EXPECT_TRUE(hammer->reverse);
    EXPECT_EQ(hammer->handle.Get(), &Scene().Find("Hammer/Handle")->GetTransform());

    const auto* box = Scene().Find("Box")->GetComponent<BoxObstacle>();
    // The upper bound is exclusive: a range of 2 to 3 can only give 2, and 2 × 4 = 8. Drawing 3
    // would give 12.
    EXPECT_EQ(box->count, 8);
    EXPECT_EQ(box->countText.at(0)->text, "8");

    const auto* joint = Scene().Find("Weight")->GetComponent<DistanceJoint3D>();
    EXPECT_FALSE(joint->play);
    EXPECT_EQ(joint->Spring, 0.5f);
    EXPECT_EQ(joint->Damper, 2.0f);
    // The method is chosen even though activeOnAwake is false; being stopped and having no anchor
    // are separate states.
    EXPECT_NE(joint->CalculateMethod, nullptr);

    const auto* enemy = Scene().Find("Enemy")->GetComponent<Enemy>();
    // The index from the data survives because the random start pose is turned off.
    EXPECT_EQ(enemy->fightIdleIndex, 1);
    EXPECT_EQ(enemy->throwForce, Vector3(1, 2, 3));
    EXPECT_EQ(enemy->moveSpeed, 4.0f);
    EXPECT_EQ(enemy->deadColor, Color(0.2f, 0.1f, 0.1f, 1));
}

} // namespace
} // namespace gatecrash::testing
