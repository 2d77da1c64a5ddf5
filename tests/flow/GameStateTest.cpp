/*
 * Drives the game's phases and checks what the boost run does to the player, its body and the
 * camera. `MakeGame` builds a game, `StartGame` enters core play, and the tests then change the
 * state machine to the boost phase directly. The player is first centred, then carried a fixed
 * distance as a kinematic body, after which the final phase begins. The helpers step the physics
 * until a phase or the straight part is reached, and the recorded list of phases shows the order
 * taken.
 */
#include "math/MathTestSupport.h"
#include "platform/camera/Camera.h"
#include "platform/physics/RigidBody.h"
#include "support/PlayerFixture.h"

using namespace gatecrash;
using namespace gatecrash::platform;
using gatecrash::testing::PlayerFixture;

namespace {

constexpr float RUN_SPEED = 5 * 0.75f;

class GameStateTest : public PlayerFixture {
protected:
    // Needs a game made by `MakeGame` first, since it dereferences the camera that the manager
    // publishes.
    Camera& TheCamera() { return *CameraManager::_camera; }

    // Steps until the phase is `phase` (at most `seconds`); answers the seconds it took.
    float StepUntil(GameStates phase, float seconds) {
        // Running out of time is not reported, so callers check the phase, the position or the
        // returned time afterwards. A phase already reached returns 0 without a step.
        float elapsed = 0;
        while (Phase() != phase && elapsed < seconds) {
            StepPhysics();
            elapsed += STEP;
        }
        return elapsed;
    }

    // Steps until the boost run's straight part starts (the body turns kinematic); answers the seconds it
    // took.
    float StepUntilRunning() {
        // Gives up after two seconds without failing the test. It tells the start of the run only
        // by the body being kinematic, so it must be called while the body is still dynamic.
        float elapsed = 0;
        while (!Body().IsKinematic() && elapsed < 2) {
            StepPhysics();
            elapsed += STEP;
        }
        return elapsed;
    }

    void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
        EXPECT_TRUE(platform::AxesNear(expected, actual, tolerance)) << what;
    }
};

TEST_F(GameStateTest, FollowsGameStartAndGameFinish) {
    for (const bool won : {true, false}) {
        // Builds a new game for each outcome. The phases recorded in the second round begin again
        // with "CorePlay", so nothing carries over.
        MakeGame();
        EXPECT_EQ(Phase(), GameStates::Idle);
        StartGame();
        EXPECT_EQ(Phase(), GameStates::CorePlay);
        StartGame(); // a repeated start changes nothing
        won ? Level().OnLevelFinished() : Level().OnLevelFailed();
        EXPECT_EQ(Phase(), won ? GameStates::Win : GameStates::Lose);
        EXPECT_EQ(Phases(), (std::vector<std::string>{"CorePlay", won ? "Win" : "Lose"}));
    }
}

TEST_F(GameStateTest, BoostRunCentresThePlayerThenCarriesIt45UnitsIntoFinalPlay) {
    MakeGame();
    StartGame();
    // Steers the player off the centre line. Otherwise the centring would have nothing to do and
    // the check for x = 0 would prove nothing.
    Steer(1);
    StepSeconds(1);
    ASSERT_GT(Position().x, 2);
    const Vector3 cameraStart = TheCamera().GetTransform().LocalPosition();

    State().fsm.ChangeState(GameStates::BoostPlay); // the end piece's trigger
    // These checks come before a step, so the lock, the constraints and the camera's settings must
    // all be applied on entering the phase.
    EXPECT_TRUE(ThePlayer().controllerLocked);
    EXPECT_TRUE(ThePlayer().IsMove());
    EXPECT_EQ(Body().Constraints(),
              RigidBodyConstraints::FreezePositionX | RigidBodyConstraints::FreezeRotation);
    EXPECT_FALSE(Rig().faceTarget);
    EXPECT_EQ(Rig().updateMethod, CameraManager::UpdateMethod::AfterFrame);

    // The time is counted in whole steps, so it can miss the exact duration by about one step.
    EXPECT_NEAR(StepUntilRunning(), GameState::BOOST_CENTRE_DURATION, 1.5f * STEP);
    EXPECT_FLOAT_EQ(Position().x, 0);
    const Vector3 runStart = Position();

    StepSeconds(1);
    // The camera has turned, zoomed and moved to the boost settings over one second, all at once.
    EXPECT_NEAR(TheCamera().fieldOfView, BOOST_FOV, 1e-3f);
    EXPECT_LT(Quaternion::Angle(Rig().GetTransform().Rotation(), Quaternion::Euler(10, 20, 0)), 0.05f);
    ExpectNear(TheCamera().GetTransform().LocalPosition(), {1, 2, -3}, 1e-3f, "camera offset");
    ASSERT_NE(cameraStart, TheCamera().GetTransform().LocalPosition());
    EXPECT_EQ(Phase(), GameStates::BoostPlay);
    // One second at 5 * 0.75 covers 3.75 units, give or take the distance of two steps.
    EXPECT_NEAR(Position().z - runStart.z, RUN_SPEED * 1, 2 * STEP * RUN_SPEED) << "three quarters of speed";

    // The 1 is the second already stepped since the run began. At 3.75 units a second, 45 units
    // take 12 seconds, well inside the limit of 20.
    const float runTime = 1 + StepUntil(GameStates::FinalPlay, 20);
    EXPECT_NEAR(runTime, GameState::BOOST_DISTANCE / RUN_SPEED, 2 * STEP);
    ExpectNear(Position(), runStart + Vector3(0, 0, GameState::BOOST_DISTANCE), 1e-3f, "end of the run");
    EXPECT_EQ(Phases(), (std::vector<std::string>{"CorePlay", "BoostPlay", "FinalPlay"}));
    // Slightly longer than the one second that the camera takes to reach the settings of the final
    // phase.
    StepSeconds(1.1f);
    EXPECT_NEAR(TheCamera().fieldOfView, FINAL_FOV, 1e-3f);
    EXPECT_LT(Quaternion::Angle(Rig().GetTransform().Rotation(), Quaternion::Euler(30, 0, 0)), 0.05f);
    // The player stays locked and kinematic where the run ended.
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_TRUE(ThePlayer().controllerLocked);
    ExpectNear(Position(), runStart + Vector3(0, 0, GameState::BOOST_DISTANCE), 1e-3f, "after the run");
}

TEST_F(GameStateTest, EndPieceAgainChangesNothingDuringBoostPlayButRestartsTheRunAfterIt) {
    MakeGame();
    StartGame();
    State().fsm.ChangeState(GameStates::BoostPlay);
    StepUntilRunning();
    const float runStart = Position().z;
    // Far enough into the run for a restart to show: the player would end about 2 * 3.75 = 7.5
    // units too far.
    StepSeconds(2);
    State().fsm.ChangeState(GameStates::BoostPlay);
    StepUntil(GameStates::FinalPlay, 20);
    EXPECT_NEAR(Position().z, runStart + GameState::BOOST_DISTANCE, 1e-3f);

    // Once the final phase is reached the same trigger counts again, and a second full run starts
    // from where the first ended. That makes two distances in total from `runStart`.
    State().fsm.ChangeState(GameStates::BoostPlay);
    StepUntil(GameStates::FinalPlay, 20);
    EXPECT_NEAR(Position().z, runStart + 2 * GameState::BOOST_DISTANCE, 1e-3f);
    EXPECT_EQ(Phases(),
              (std::vector<std::string>{"CorePlay", "BoostPlay", "FinalPlay", "BoostPlay", "FinalPlay"}));
}

TEST_F(GameStateTest, GameFinishDuringTheRunIsFollowedByFinalPlayWhenTheRunEnds) {
    MakeGame({.configure = [](Player& p) { p.kinematicAtStart = false; }});
    StartGame();
    State().fsm.ChangeState(GameStates::BoostPlay);
    StepUntilRunning();
    Level().OnLevelFailed(); // no NormalMode: only a win returns the body to free physics
    EXPECT_EQ(Phase(), GameStates::Lose);
    // Losing does not cancel the run. It carries on under the `Lose` phase and then moves to the
    // final phase as usual.
    StepUntil(GameStates::FinalPlay, 20);
    EXPECT_EQ(Phases(), (std::vector<std::string>{"CorePlay", "BoostPlay", "Lose", "FinalPlay"}));
}

TEST_F(GameStateTest, SettingsWithoutFlagsOnlyHandTheCameraToThePhase) {
    GameState::StateSettings bare;
    // The values differ from the camera's present ones, so applying one of them without its flag
    // would be noticed below.
    bare.state = GameStates::BoostPlay;
    bare.cameraFieldOfView = 20;
    bare.cameraRotation = {45, 45, 0};
    bare.cameraOffset = {5, 5, 5};
    MakeGame({.stateSettings = {bare, DefaultSettings()[1]}});
    // Set against what the boost phase wants, so that the `false` expected later is a real change.
    Rig().faceTarget = true;
    StartGame();
    StepSeconds(0.5f);
    const Quaternion rotation = Rig().GetTransform().Rotation();
    const Vector3 offset = TheCamera().GetTransform().LocalPosition();
    State().fsm.ChangeState(GameStates::BoostPlay);
    // Longer than a camera change lasts, so that one started by mistake would have finished by
    // now.
    StepSeconds(1.1f);
    EXPECT_FALSE(Rig().faceTarget);
    EXPECT_EQ(Rig().updateMethod, CameraManager::UpdateMethod::AfterFrame);
    EXPECT_FLOAT_EQ(TheCamera().fieldOfView, 60);
    EXPECT_EQ(Rig().GetTransform().Rotation(), rotation);
    EXPECT_EQ(TheCamera().GetTransform().LocalPosition(), offset);
}

// A runner train's level has no body to drive: the end piece moves straight on to the final phase.
TEST_F(GameStateTest, WithoutAPlayerTheBoostRunIsSkippedQuietly) {
    MakeGame({.withPlayer = false});
    StartGame();
    State().fsm.ChangeState(GameStates::BoostPlay);
    // No step lies between the trigger and this check: the state machine passes through the boost
    // phase within the call.
    EXPECT_EQ(Phase(), GameStates::FinalPlay);
    EXPECT_FALSE(Logs().Contains("GameState:"));
}

TEST_F(GameStateTest, MissingSettingsGiveAnErrorAndThePhaseStillAdvances) {
    const auto onlyFor = [](GameStates state) {
        // Works on a copy of the default settings and removes the entries of other phases, so
        // exactly the phase not named is left without settings.
        auto settings = DefaultSettings();
        std::erase_if(settings, [state](const GameState::StateSettings& s) { return s.state != state; });
        return settings;
    };
    const struct {
        const char* label;
        Setup setup;
        const char* error;
    } cases[] = {
        {"no BoostPlay entry",
         {.stateSettings = onlyFor(GameStates::FinalPlay)},
         "GameState: stateSettings has no BoostPlay entry; the camera stays as it is"},
        {"no FinalPlay entry",
         {.stateSettings = onlyFor(GameStates::BoostPlay)},
         "GameState: stateSettings has no FinalPlay entry; the camera stays as it is"},
    };
    for (const auto& c : cases) {
        MakeGame(c.setup);
        StartGame();
        State().fsm.ChangeState(GameStates::BoostPlay);
        // The missing entry only affects the camera. The run itself still takes its full time
        // before the final phase.
        StepUntil(GameStates::FinalPlay, 20);
        EXPECT_EQ(Phase(), GameStates::FinalPlay) << c.label;
        // The two messages name different phases, so an error logged by the first case cannot
        // satisfy the second.
        EXPECT_TRUE(Logs().Contains(c.error)) << c.label;
    }
}

} // namespace
