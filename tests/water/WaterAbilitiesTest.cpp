/*
 * Plays the water abilities in a small physics scene with scripted taps and keys. The lower tests
 * drive one component directly: a thrown ball, a spline stream, a tube, or the stand-alone tap
 * modes. The character tests run the whole chain, in which a key picks the ability, a tap gives
 * the target, the character turns, an animator state plays, and its event calls back to create or
 * throw. Effects are spawned from inactive templates, so tests look for active clones by name or
 * hold a reference that turns false once the object is destroyed.
 */
#include "combat/CharacterController.h"
#include "combat/DestroyAnimCallback.h"
#include "combat/WaterBall.h"
#include "combat/WaterBallControll.h"
#include "combat/WaterBender.h"
#include "combat/WaterBendingControll.h"
#include "combat/WaterTubeController.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMesh.h"
#include "support/PhysicsFixture.h"
#include "support/UIFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace gatecrash;
using platform::AnimationCurve;
using platform::ParticleSystem;
using platform::SceneObject;
using platform::SplinePoint;
using platform::SplineSpace;
using platform::Vector3;
using Controller = platform::AnimatorController;

// Physics floor (top at y = 0), a main camera looking down at it, and a scripted pointer and keyboard.
class WaterTest : public gatecrash::testing::PhysicsFixture {
protected:
    // The screen size and the camera pose fix how world points map to screen points, so both are
    // set before any test taps. The tag marks the camera the tap helpers fetch through
    // Camera::Main.
    WaterTest()
        : input(platform::InputSystem::Install(Engine())), script(&gatecrash::testing::ScriptInput(input)) {
        input.SetScreenSize(800, 600);
        Floor();
        SceneObject& camera = Create("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 20, -10});
        camera.GetTransform().LookAt({0, 0, 0});
        camera.AddComponent<platform::Camera>();
        StepPhysics();
    }

    void Key(platform::KeyCode key) {
        script->AtFrame(0, platform::InputEvent::Key(platform::InputEventKind::KeyDown, key),
                        platform::InputEvent::Key(platform::InputEventKind::KeyUp, key));
        Step();
    }
    // A press at the screen point, released the frame after.
    void TapScreen(const platform::Vector2& at) {
        script->AtFrame(0, platform::InputEvent::Pointer(platform::InputEventKind::PointerDown, at),
                        platform::InputEvent::Pointer(platform::InputEventKind::PointerUp, at));
        Step();
    }
    // A tap on the screen point over `world`.
    void Tap(const Vector3& world) {
        // Projecting through the main camera means a later tap follows wherever that camera looks
        // at that moment. The depth in z is dropped.
        const Vector3 screen = platform::Camera::Main()->WorldToScreenPoint(world);
        TapScreen({screen.x, screen.y});
    }
    // A tap where the ray passes no collider (above the horizon).
    void TapSky() {
        // The camera stands at height 20 and now looks level, so the top row of the 600-pixel
        // screen points above the horizon. It stays turned: a test must aim it back at the origin
        // before it taps the floor again.
        platform::Camera::Main()->GetTransform().LookAt({0, 20, 10});
        TapScreen({400, 599});
    }

    // Templates stay inactive, which also keeps them out of Count.
    SceneObject& Inactive(const std::string& name) {
        SceneObject& object = Create(name);
        object.SetActive(false);
        return object;
    }

    // Builds a complete template: the ball's own particles sit on the same object, while splash
    // and spill are separate inactive ones. Their clones are what the tests count.
    WaterBall& BallTemplate(AnimationCurve curve, float speed) {
        SceneObject& object = Inactive("Ball");
        auto& ball = object.AddComponent<WaterBall>();
        ball._WaterBallParticleSystem = &object.AddComponent<ParticleSystem>();
        ball._SpeedCurve = std::move(curve);
        ball._Speed = speed;
        ball._SplashTemplate = &Inactive("Splash").AddComponent<ParticleSystem>();
        ball._SpillTemplate = &Inactive("Spill").AddComponent<ParticleSystem>();
        return ball;
    }

    WaterBall& LiveBall(const Vector3& at, AnimationCurve curve, float speed) {
        // Every call makes a new template and spawns a ball from it, so cases with different
        // curves do not affect one another.
        WaterBall* ball = CharacterController::Spawn(
            platform::Ref<WaterBall>(&BallTemplate(std::move(curve), speed)), at, "test");
        return *ball;
    }

    int Count(const std::string& name) {
        int n = 0;
        // Looks at root objects only, so a clone placed under a parent would not be counted.
        for (SceneObject* object : Scene().RootObjects())
            if (object->GetName() == name && object->ActiveSelf()) ++n;
        return n;
    }

    // Must stay declared before script: members are initialized in declaration order, and script
    // is built from this reference.
    platform::InputSystem& input;
    platform::ScriptedInput* script = nullptr;
};

TEST_F(WaterTest, BallBurstsNearTargetOrAtFullProgress) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        Vector3 stop;
    };
    const Vector3 target{4, 0, 0};
    const Case cases[] = {
        {"linear curve reaches 0.4 units early", AnimationCurve::Linear(0, 0, 1, 1), target},
        {"curve stops halfway", AnimationCurve::Constant(0, 1, 0.5f), {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterBall& ball = LiveBall({0, 0, 0}, c.curve, 2.0f);
        platform::Ref<WaterBall> ref(&ball);
        ball.Throw(target);
        // By 0.7 seconds both balls must have burst, with their particles stopped but the object
        // still present. It has to be gone 0.5 seconds later.
        Advance(0.7f);
        ASSERT_TRUE(ref) << "destroyed too early";
        // The first ball bursts on coming near, so it must stay short of the target and not snap
        // onto it. The second is held at half the way, (2, 0, 0), and can end only through its
        // progress.
        if (c.stop == target) {
            EXPECT_GT(Vector3::Distance(ball.GetTransform().Position(), target), 0.0f);
        }
        EXPECT_LT(Vector3::Distance(ball.GetTransform().Position(), c.stop), 0.4f);
        EXPECT_FALSE(ball._WaterBallParticleSystem->IsPlaying());
        Advance(0.5f);
        EXPECT_FALSE(ref);
    }
    // One splash for each ball, including the one that stopped halfway.
    EXPECT_EQ(Count("Splash(Clone)"), 2);
}

TEST_F(WaterTest, SpillOnlyForLowAngleArrivals) {
    struct Case {
        Vector3 start;
        int spills;
    };
    // The first ball comes in about 18 degrees above the floor (1 up over 3 across) and spills.
    // The second falls at about 84 degrees (5 over 0.5) and does not. The third starts on its
    // target, so it has no direction of arrival and must not spill either.
    const Case cases[] = {{{-3, 1, 0}, 1}, {{0.5f, 5, 0}, 0}, {{0, 0, 0}, 0}};
    int spills = 0;
    for (const Case& c : cases) {
        WaterBall& ball = LiveBall(c.start, AnimationCurve::Linear(0, 0, 1, 1), 5.0f);
        ball.Throw({0, 0, 0});
        Advance(0.3f);
        // Clones from earlier cases are still in the scene, so the expected count is a running
        // total.
        spills += c.spills;
        EXPECT_EQ(Count("Spill(Clone)"), spills) << c.start.x << "," << c.start.y;
    }
    EXPECT_EQ(Count("Splash(Clone)"), 3);
}

// The stream template: root with the controller and a local spline; the mesh, puddle and splash are children.
class StreamTest : public WaterTest {
protected:
    // Builds a stream whose three template points lie one unit apart along +z. The points are
    // local, so they move with the root placed at `at`. Mesh, puddle and splash are children and
    // go away with the root.
    WaterBendingControll& Stream(const Vector3& at, float pointCount) {
        SceneObject& root = Create("Stream");
        root.GetTransform().SetPosition(at);
        auto& spline = root.AddComponent<platform::SplineComputer>();
        spline.SetSpace(SplineSpace::Local);
        spline.SetPoints({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 1}), SplinePoint({0, 0, 2})},
                         SplineSpace::Local);
        auto& stream = root.AddComponent<WaterBendingControll>();
        stream._PointCount = pointCount;
        stream._Radius = 2;
        stream._HeightDelta = 0.5f;
        auto& mesh = Create("Mesh", &root.GetTransform()).AddComponent<platform::SplineMesh>();
        mesh.spline = &spline;
        stream._Spline = &mesh;
        stream._PuddleParticle = &Create("Puddle", &root.GetTransform()).AddComponent<ParticleSystem>();
        stream._SplashParticle = &Create("Splash", &root.GetTransform()).AddComponent<ParticleSystem>();
        stream._AnimSpeed = 10;
        stream._SpeedDelta = 10;
        stream._PuddleScaleSpeed = 4;
        return stream;
    }
    // A seed whose first integer draw in [0, 2) is `side`.
    static void SeedForSide(int side) {
        // The test draw uses up the number being looked for, so the seed is set again before
        // returning. `side` must be 0 or 1, or the search has no end.
        for (int seed = 1;; ++seed) {
            platform::Random::InitState(seed);
            if (platform::Random::Range(0, 2) == side) return platform::Random::InitState(seed);
        }
    }
};

TEST_F(StreamTest, NoSpiralPointsKeepsFirstTwoTemplatePointsThenTarget) {
    WaterBendingControll& stream = Stream({1, 0, 1}, 0);
    stream._target = {1, 0, 6};
    stream.ConfigureSpline();
    const auto points = stream._Spline->GetSpline()->GetPoints(SplineSpace::World);
    // Without spiral points the first two template points stay, moved by the root from (0, 0, 0)
    // and (0, 0, 1) to (1, 0, 1) and (1, 0, 2). The third is replaced by the target.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_LT(Vector3::Distance(points[0].position, {1, 0, 1}), 1e-4f);
    EXPECT_LT(Vector3::Distance(points[1].position, {1, 0, 2}), 1e-4f);
    EXPECT_LT(Vector3::Distance(points[2].position, {1, 0, 6}), 1e-4f);
    // Tangents are stored as positions, not offsets. Two that mirror each other around a point add
    // up to twice that point.
    EXPECT_LT(Vector3::Distance(points[2].tangent + points[2].tangent2, Vector3{1, 0, 6} * 2.0f), 1e-3f);
}

TEST_F(StreamTest, SpiralWindsInQuarterTurnsRisingPerPoint) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        WaterBendingControll& stream = Stream({0, 3, 0}, 3.5f);
        stream._target = {0, 0, 10};
        // Must come directly before ConfigureSpline, whose first draw picks the side the spiral
        // starts on.
        SeedForSide(side);
        stream.ConfigureSpline();
        const auto points = stream._Spline->GetSpline()->GetPoints(SplineSpace::World);
        ASSERT_EQ(points.size(), 5u); // 3.5 counts as four spiral points
        const float right = side == 0 ? 2.0f : -2.0f;
        // Radius 2 and height step 0.5: side 0 starts at the right and goes on to back, left and
        // front, while side 1 swaps left and right. Heights begin at 0 although the root stands at
        // 3. The fifth point is the target.
        const Vector3 expected[] = {{right, 0, 0}, {0, 0.5f, -2}, {-right, 1, 0}, {0, 1.5f, 2}};
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(Vector3::Distance(points[i].position, expected[i]), 1e-3f) << i;
        // The first tangent lies 2 units straight above its point on both sides.
        EXPECT_LT(Vector3::Distance(points[0].tangent, expected[0] + Vector3{0, 2, 0}), 1e-3f);
        EXPECT_LT(Vector3::Distance(points[4].position, {0, 0, 10}), 1e-3f);
    }
}

TEST_F(StreamTest, StreamRunsGrowsPuddleSplashesAndRemovesItself) {
    WaterBendingControll& stream = Stream({0, 0, 0}, 2);
    platform::Ref<WaterBendingControll> ref(&stream);
    ParticleSystem& puddle = *stream._PuddleParticle;
    puddle.GetTransform().SetLocalScale({2, 2, 2});
    // Starting hides the mesh and shows the puddle at zero scale. The puddle then grows back
    // towards the 2 it was given above, not towards 1.
    stream.WaterBend({0, 0, 8});
    EXPECT_FALSE(stream._Spline->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(puddle.GetSceneObject().ActiveSelf());
    EXPECT_EQ(puddle.GetTransform().LocalScale(), Vector3::Zero());
    Step(20);
    EXPECT_GT(puddle.GetTransform().LocalScale().x, 1.5f);
    bool splashed = false;
    // The mesh must be visible again by now, or the loop would end at once. It hides when the
    // stream has run through, and 600 frames cap the wait. The splash is sampled every frame
    // because it may have stopped by the end.
    for (int frame = 0; frame < 600 && stream._Spline->GetSceneObject().ActiveSelf(); ++frame) {
        splashed = splashed || stream._SplashParticle->IsPlaying();
        Step();
    }
    EXPECT_TRUE(splashed);
    EXPECT_DOUBLE_EQ(stream._Spline->ClipTo(), 1.0);
    // The start of the clip range has followed its end, so the tail of the stream has been drawn
    // in towards the target.
    EXPECT_GT(stream._Spline->ClipFrom(), 0.5);
    EXPECT_LT(Vector3::Distance(stream._SplashParticle->GetTransform().Position(), {0, 0, 8}), 1e-4f);
    // The object has to outlive the hidden mesh by about 2 seconds: it is still there after 1.9
    // and gone after 2.1.
    Advance(1.9f);
    EXPECT_TRUE(ref);
    Advance(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(StreamTest, MissingSplineLogsAndDoesNothing) {
    SceneObject& root = Create("Bare");
    auto& stream = root.AddComponent<WaterBendingControll>();
    stream.WaterBend({0, 0, 5});
    // A few frames pass to show that the refused call left nothing running that would fail later.
    Step(3);
    EXPECT_TRUE(Logs().Contains("WaterBendingControll 'Bare' has no spline"));
}

TEST_F(WaterTest, TubeFacesTargetHorizontallyAndDestroyCallbackRemovesEffect) {
    auto& tubes = Create("Tubes").AddComponent<WaterTubeController>();
    SceneObject& point = Create("Hand");
    point.GetTransform().SetPosition({1, 2, 1});
    tubes._CreationPoint = &point.GetTransform();
    SceneObject& tube = Inactive("Tube");
    tube.AddComponent<DestroyAnimCallback>();
    tubes._WaterTubeTemplate = &tube;
    tubes.InstantiateWaterTube({4, 9, 5});
    SceneObject* copy = Scene().Find("Tube(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(Vector3::Distance(copy->GetTransform().Position(), {1, 2, 1}), 1e-5f);
    // From (1, 2, 1) to (4, 9, 5) the flat offset is (3, 0, 4), of length 5, which gives (0.6, 0,
    // 0.8). The height difference of 7 must not tilt the tube.
    EXPECT_LT(Vector3::Distance(copy->GetTransform().Forward(), {0.6f, 0, 0.8f}), 1e-4f);
    // Calls the method by name, the way the animation events below refer to theirs. The removal is
    // checked after a step.
    platform::TypeRegistry::Invoke(*copy->GetComponent<DestroyAnimCallback>(), "AnimationCallback_Destroy",
                                   {});
    Step();
    EXPECT_EQ(Scene().Find("Tube(Clone)"), nullptr);
}

TEST_F(WaterTest, StandAloneTapModes) {
    auto& balls = Create("Balls").AddComponent<WaterBallControll>();
    balls._update = true;
    balls.WaterBallTemplate = &BallTemplate(AnimationCurve::Linear(0, 0, 1, 1), 4);
    auto& bender = Create("Bender").AddComponent<WaterBender>();
    // Only the ball component listens yet, so the first tap creates a ball and no stream.
    Tap({2, 0, 2});
    ASSERT_TRUE(balls.WaterBallCreated());
    EXPECT_EQ(Count("Stream(Clone)"), 0);
    bender._update = true;
    TapSky(); // misses: no throw, no stream
    EXPECT_TRUE(balls.waterBall);
    // An empty log shows that the bender did not get as far as its template check, which would
    // have written a line.
    EXPECT_TRUE(Logs().Lines().empty());
    platform::Camera::Main()->GetTransform().LookAt({0, 0, 0});
    // Both components now react to one tap: the ball is thrown and the bender reports its missing
    // template.
    Tap({2, 0, 2});
    EXPECT_TRUE(Logs().Contains("WaterBender: no template set; nothing is created"));
    Advance(1.0f);
    EXPECT_FALSE(balls.WaterBallCreated());
}

// The character with a controller whose four triggers enter states that fire the matching callbacks.
class CharacterTest : public WaterTest {
protected:
    // Wires a character at (-5, 0, 0) to its animator, ball and tube controllers. At a turn speed
    // of 900 degrees per second a quarter turn takes about 0.1 seconds, so turns finish well
    // within the steps the tests run.
    CharacterTest() {
        SceneObject& object = Create("Bender");
        object.GetTransform().SetPosition({-5, 0, 0});
        character = &object.AddComponent<CharacterController>();
        character->_TurnSpeed = 900;
        animator = &object.AddComponent<platform::Animator>(MakeController());
        character->_Anim = animator;
        auto& balls = object.AddComponent<WaterBallControll>();
        balls.WaterBallTemplate = &BallTemplate(AnimationCurve::Linear(0, 0, 1, 1), 4);
        character->waterBallController = &balls;
        auto& tubes = object.AddComponent<WaterTubeController>();
        tubes._WaterTubeTemplate = &Inactive("Tube");
        character->waterTubeController = &tubes;
    }

    static Controller MakeController() {
        Controller c;
        c.parameters = {{.name = "Turn", .type = platform::AnimatorParameterType::Float}};
        Controller::Layer layer;
        layer.states = {{.name = "Idle", .loop = true}};
        const std::pair<const char*, const char*> clips[] = {
            {"CreateWaterBall", "AnimationCallback_CreateWaterBall"},
            {"ThrowWaterBall", "AnimationCallback_ThrowBall"},
            {"WaterBend", "AnimationCallback_WaterBend"},
            {"WaterTube", "AnimationCallback_WaterTube"}};
        // Every ability gets a parameter and a state of the same name, reachable from any state.
        // The 0.1-second clip fires its callback halfway, at 0.05, and falls back to Idle at its
        // end. Ability code therefore runs from the animation, some frames after the tap.
        for (const auto& [trigger, callback] : clips) {
            c.parameters.push_back({.name = trigger});
            layer.states.push_back(
                {.name = trigger, .length = 0.1f, .events = {{.time = 0.05f, .functionName = callback}}});
            layer.transitions.push_back({.from = std::string(Controller::ANY_STATE),
                                         .to = trigger,
                                         .conditions = {{.parameter = trigger}}});
            layer.transitions.push_back({.from = trigger, .to = "Idle", .hasExitTime = true});
        }
        c.layers = {layer};
        return c;
    }

    CharacterController* character = nullptr;
    platform::Animator* animator = nullptr;
};

TEST_F(CharacterTest, BallKeyCreatesOnFirstTapAndThrowsAtTapPointOnSecond) {
    Tap({0, 0, 0}); // no ability chosen yet
    EXPECT_FALSE(character->waterBallController->WaterBallCreated());
    Key(platform::KeyCode::W);
    Tap({0, 0, 0});
    EXPECT_GT(animator->GetFloat("Turn"), 0.5f); // turning right towards +x
    // Leaves time for the turn, the state change and the event, which follow one another.
    Step(30);
    EXPECT_EQ(animator->GetFloat("Turn"), 0.0f);
    EXPECT_GT(Vector3::Dot(character->GetTransform().Forward(), {1, 0, 0}), 0.95f);
    ASSERT_TRUE(character->waterBallController->WaterBallCreated());
    platform::Ref<WaterBall> ball = character->waterBallController->waterBall;
    // This point lies straight along +z from the character, so it has to turn back a quarter
    // before the throw.
    Tap({-5, 0, 3});
    Step(30);
    // The tap goes through screen coordinates and a ray back to the floor, so the target is
    // compared with a small tolerance.
    EXPECT_LT(Vector3::Distance(character->waterBallTarget, {-5, 0, 3}), 0.05f);
    EXPECT_GT(Vector3::Dot(character->GetTransform().Forward(), {0, 0, 1}), 0.95f);
    Advance(1.0f);
    EXPECT_FALSE(ball);
    EXPECT_EQ(Count("Splash(Clone)"), 1);
}

TEST_F(CharacterTest, TubeKeyOnlyFiresOnHitsAndFacingTurnEndsAtOnce) {
    // Facing +x in advance makes the later tap at (3, 0, 0) need no turn.
    character->GetTransform().SetForward({1, 0, 0});
    Key(platform::KeyCode::R);
    // A miss must not use up the chosen ability: the next tap fires the tube without the key being
    // pressed again.
    TapSky();
    Step(30);
    EXPECT_EQ(Count("Tube(Clone)"), 0);
    platform::Camera::Main()->GetTransform().LookAt({0, 0, 0});
    Tap({3, 0, 0}); // straight ahead: no turn
    EXPECT_NEAR(animator->GetFloat("Turn"), 0.0f, 1e-4f);
    Step(30);
    EXPECT_EQ(Count("Tube(Clone)"), 1);
    EXPECT_LT(Vector3::Distance(character->waterTubeTarget, {3, 0, 0}), 0.05f);
}

TEST_F(CharacterTest, ZeroTurnSpeedHoldsTheAbilityUntilAnotherKey) {
    character->_TurnSpeed = 0;
    Key(platform::KeyCode::R);
    // The target is off to the side, so a turn is needed, and at speed 0 it cannot finish. The
    // tube trigger waits for it, and no clone appears.
    Tap({0, 0, 3});
    Step(30);
    EXPECT_EQ(Count("Tube(Clone)"), 0);
    character->_TurnSpeed = 900;
    Key(platform::KeyCode::W); // replaces the stuck routine
    Tap({0, 0, 3});
    Step(30);
    // The new key and tap reach the ball, so the unfinished turn does not block later abilities.
    EXPECT_TRUE(character->waterBallController->WaterBallCreated());
}

} // namespace
