/*
 * Builds a small train scene from JSON text, lets it run for half a second and checks where
 * everything ends up. Parsing yields a template, loading it fills the fixture's scene, and the
 * components are then looked up by type or object name. The two tracers find their spline through
 * a reference made of object id and component type. The wagons are not linked by the data: the
 * test joins them and has the follower's motion event re-place the one behind.
 */
#include "spline/SplineTestSupport.h"
#include "support/EngineFixture.h"

#include "platform/data/SceneData.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineMesh.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/Wagon.h"

using namespace gatecrash::platform;
using namespace gatecrash::platform::splinetest;

namespace {

class SplineSceneDataTest : public gatecrash::testing::EngineFixture {};

// A local-space road under a moved object, an engine following it and a mesh along it, all from scene data.
constexpr const char* SCENE = R"({ "objects": [
  { "id": "road", "name": "Road", "transform": { "position": [0, 0, 5] },
    "components": [ { "type": "SplineComputer", "space": "Local",
                      "points": [ { "position": [0, 0, 0], "tangent": [0, 0, -1], "tangent2": [0, 0, 1] },
                                  { "position": [0, 0, 10], "tangent": [0, 0, 9], "tangent2": [0, 0, 11],
                                    "size": 2 } ] },
                    { "type": "SplineMesh", "shape": "Ribbon", "width": 1.5, "clipFrom": 0.25, "clipTo": 0.75 } ] },
  { "id": "engine", "name": "Engine",
    "components": [ { "type": "SplineFollower", "spline": { "ref": "road", "component": "SplineComputer" },
                      "followSpeed": 4, "follow": true, "percent": 0.5, "motionOffset": [0, 1] },
                    { "type": "Wagon", "spacing": 0 } ] },
  { "id": "wagon", "name": "Wagon",
    "components": [ { "type": "SplinePositioner", "spline": { "ref": "road", "component": "SplineComputer" },
                      "applyRotation": false },
                    { "type": "Wagon", "spacing": 2.5 } ] } ] })";

TEST_F(SplineSceneDataTest, SceneDataBuildsWorkingSplineComponents) {
    std::optional<Template> data = SceneData::Parse(SCENE, "spline.json");
    // Asserted rather than expected, since the value is dereferenced on the next line.
    ASSERT_TRUE(data.has_value());
    SceneData::Load(*data, Scene());

    auto* spline = Scene().FindObjectOfType<SplineComputer>();
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetSpace(), SplineSpace::Local);
    EXPECT_NEAR(spline->CalculateLength(), 10.0, 1e-4);
    // The points are local to the road, which stands at z = 5, so the far end at z = 10 lands on
    // 15.
    EXPECT_TRUE(VectorNear({0, 0, 15}, spline->Evaluate(1.0).position, 1e-4f));

    auto* mesh = Scene().FindObjectOfType<SplineMesh>();
    ASSERT_NE(mesh, nullptr);
    // The mesh is clipped from 0.25 to 0.75 of a 10-unit road, which leaves 5 units.
    EXPECT_NEAR(mesh->CalculateLength(), 5.0, 1e-4);
    EXPECT_EQ(mesh->shape, SplineMeshShape::Ribbon);

    auto* follower = Scene().FindObjectOfType<SplineFollower>();
    ASSERT_NE(follower, nullptr);
    Wagon* head = follower->GetComponent<Wagon>();
    Wagon* wagon = Scene().Find("Wagon")->GetComponent<Wagon>();
    // Linked before the event is hooked up, so the first motion already places the wagon.
    head->SetBack(wagon);
    follower->onMotionApplied += [head] { head->UpdateOffsets(); };
    Advance(0.5f);
    // Half a second at speed 4 covers 2 of the 10 units: 0.5 + 0.2 = 0.7.
    EXPECT_NEAR(follower->GetPercent(), 0.7, 2e-3);
    // 7 units along a road that starts at z = 5 give 12; the height of 1 comes from the motion
    // offset.
    EXPECT_TRUE(VectorNear({0, 1, 12}, follower->GetTransform().Position(), 2e-2f))
        << "normal offset applied";
    // Distances count from the start of the spline, not from the world origin, so the engine is at
    // 7 and the wagon's spacing of 2.5 is taken off that.
    EXPECT_NEAR(wagon->Tracer()->GetDistance(), 7.0 - 2.5, 2e-2);
}

} // namespace
