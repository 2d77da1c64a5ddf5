/*
 * Drives a whole game through the fixture and checks how the player starts, steers, stops, dies
 * and reacts to contacts. A test builds a game, adjusting the player's settings in the configure
 * callback, then subscribes to the player's events, starts the game and steps physics before it
 * reads the body, the game phase and the recorded events. Subscribing has to follow each new game
 * because the handlers are attached to the current player. The recorded moves and clicks live in
 * the test and carry over from one game to the next unless they are cleared.
 */
#include "platform/tween/Tweens.h"
#include "support/PlayerFixture.h"

#include <algorithm>
#include <cmath>

using namespace gatecrash;
using namespace gatecrash::platform;
using gatecrash::testing::PlayerFixture;

namespace {

class PlayerTest : public PlayerFixture {
protected:
    // Counts the move-state events and presses the player raises.
    void Listen() {
        // Only the death count starts afresh here; moves and clicks keep what earlier games in the
        // same test recorded.
        deaths = 0;
        ThePlayer().OnPlayerMoveStateChangeEvent += [this](bool moving) { moves.push_back(moving); };
        ThePlayer().OnPlayerClickEvent += [this](bool down) { clicks.push_back(down); };
        ThePlayer().OnPlayerDeathEvent += [this] { ++deaths; };
    }

    // The values in the order raised, true for starting to move and false for stopping, so tests
    // can compare whole sequences.
    std::vector<bool> moves;
    std::vector<bool> clicks;
    int deaths = 0;
};

TEST_F(PlayerTest, WaitsKinematicUntilGameStartThenRunsForward) {
    // A dynamic body could fall or drift while waiting, which makes the zero velocity below a real
    // check; a kinematic one would stand still anyway.
    MakeGame({.configure = [](Player& p) { p.kinematicAtStart = false; }});
    Listen();
    StepSeconds(1);
    EXPECT_EQ(Phase(), GameStates::Idle);
    // Nothing runs in the physics step before game start: no gravity impulse, no record.
    EXPECT_EQ(Body().Velocity(), Vector3::Zero());
    EXPECT_EQ(ThePlayer().debugRbVelocity, Vector3::Zero());

    MakeGame();
    Listen();
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_FLOAT_EQ(ThePlayer()._xMinRange, -3);
    EXPECT_FLOAT_EQ(ThePlayer()._xMaxRange, 3);
    EXPECT_FLOAT_EQ(Body().Drag(), 3);
    StartGame();
    EXPECT_EQ(Phase(), GameStates::CorePlay);
    EXPECT_FALSE(Body().IsKinematic());
    EXPECT_TRUE(ThePlayer().IsMove());
    // The list was not cleared after the first game, so this also shows that the game which was
    // never started raised no move event.
    EXPECT_EQ(moves, std::vector<bool>{true});
    StepSeconds(2);
    // At 5 units a second two seconds cover at most about 10 units; the bound leaves room for
    // drag.
    EXPECT_GT(Position().z, 5);
    EXPECT_NEAR(Position().x, 0, 1e-4f);
    EXPECT_NEAR(Position().y, 1, 0.05f);                  // its own gravity keeps it on the floor
    EXPECT_NEAR(ThePlayer().debugRbVelocity.z, 5, 1e-4f); // recorded before the step's drag
}

TEST_F(PlayerTest, StaysInsideItsBandWhateverTheJoystickSays) {
    const struct {
        float axis;
        float xRange;
        bool limitX;
    } cases[] = {{1, 3, true}, {-1, 3, true}, {1, 1.5f, true}, {-0.5f, 0.5f, true}, {1, 3, false}};
    for (const auto& c : cases) {
        MakeGame({.configure = [&](Player& p) {
            p.xRange = c.xRange;
            p.limitX = c.limitX;
            p.xSpeed = 8;
        }});
        StartGame();
        Steer(c.axis);
        // Largest distance from the centre line on either side. It shows that the player really
        // got to the edge, since a player that never moved sideways would also pass the limit
        // check.
        float furthest = 0;
        for (int step = 0; step < 150; ++step) {
            StepPhysics();
            furthest = std::max(furthest, std::abs(Position().x));
            if (c.limitX) {
                // Checked after each step, so that a brief overshoot which is corrected later
                // still fails.
                ASSERT_LE(std::abs(Position().x), c.xRange + 1e-4f) << "step " << step;
            }
        }
        if (c.limitX)
            EXPECT_NEAR(furthest, c.xRange, 1e-3f) << "axis " << c.axis << " range " << c.xRange;
        else
            EXPECT_GT(furthest, c.xRange + 3) << "without the limit it leaves the band";
        // The product is positive when the velocity points the way the stick does, whichever side
        // that is. The small tolerance admits zero, as for a player held at the edge.
        EXPECT_GT(ThePlayer().v.x * c.axis, -1e-4f); // the record carries the sideways velocity
    }
}

TEST_F(PlayerTest, ALockedControllerIgnoresPressesAndTheJoystick) {
    // Without auto move the player does not set off at game start, so any running below comes from
    // ControlLock.
    MakeGame({.configure = [](Player& p) { p.autoMove = false; }});
    Listen();
    StartGame();
    ThePlayer().ControlLock(true, true);
    ThePlayer().OnClickDown();
    ThePlayer().OnClickUp();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(moves, std::vector<bool>{false}); // only game start's (autoMove off)
    // The stick stays at 1 for the rest of the test. While locked it has no effect, and after the
    // unlock it steers without being set again.
    Steer(1);
    StepSeconds(1);
    EXPECT_NEAR(Body().Velocity().x, 0, 1e-5f);
    EXPECT_NEAR(Position().x, 0, 1e-4f);
    EXPECT_GT(Position().z, 3); // ControlLock set move without an event

    ThePlayer().ControlLock(false, true);
    ThePlayer().OnClickDown();
    EXPECT_EQ(clicks, std::vector<bool>{true});
    StepSeconds(0.2f);
    // Sideways speed builds up from the stick held since before the unlock.
    EXPECT_GT(Body().Velocity().x, 2.5f);
}

TEST_F(PlayerTest, ReleaseDependsOnAutoMoveAndStopDirectly) {
    const struct {
        const char* label;
        bool autoMove;
        bool stopDirectly;
        bool movingAfter;
        bool runsOn;
    } cases[] = {
        {"auto move keeps running", true, false, true, true},
        {"a plain release stops the driving", false, false, false, false},
        {"stop directly stops the driving", false, true, false, false},
    };
    for (const auto& c : cases) {
        MakeGame({.configure = [&](Player& p) {
            p.autoMove = c.autoMove;
            p.stopDirectly = c.stopDirectly;
        }});
        Listen();
        StartGame();
        ThePlayer().OnClickDown();
        Steer(1);
        StepSeconds(0.5f);
        ThePlayer().OnClickUp();
        EXPECT_EQ(clicks, (std::vector<bool>{true, false})) << c.label;
        EXPECT_EQ(ThePlayer().IsMove(), c.movingAfter) << c.label;
        // Taken before any physics step, so it shows what the release itself did to the velocity
        // and not what drag did later.
        const Vector3 released = Body().Velocity();
        EXPECT_NEAR(released.x, 0, 1e-4f) << c.label;
        EXPECT_NEAR(released.y, 0, 1e-4f) << c.label;
        // A release clears the sideways speed in all three cases, but forward speed only with
        // stopDirectly; otherwise the 5 units a second are still there.
        EXPECT_NEAR(released.z, c.stopDirectly ? 0 : 5, 1e-4f) << c.label;
        StepSeconds(1);
        // One second later drag has slowed a body that is no longer driven, so a plain release
        // differs from auto move only here: both left the press at speed 5.
        EXPECT_EQ(Body().Velocity().z > 4, c.runsOn) << c.label;
        // The next case compares the complete click list, which would otherwise still hold this
        // case's true and false.
        clicks.clear();
        moves.clear();
    }
}

// What one contact does, by the player's kill settings, the contact's kind and the other collider's tag.
TEST_F(PlayerTest, KillingContactsFollowTheKillSettings) {
    using K = Player::KillCollide;
    // The rows show that the tag "NULL" matches nothing, not even a collider with that very tag,
    // and that a DeathCollider trigger kills under K::Collision with no kill tag, as long as
    // useDeathCollider is on.
    const struct {
        const char* killTag;
        K killCollide;
        bool useDeathCollider;
        const char* otherTag;
        bool trigger;
        const char* outcome; // "none", "lost" (death in core play) or "won" (end reached)
    } cases[] = {
        {"NULL", K::Collision, true, "DeathCollider", true, "lost"},
        {"NULL", K::Collision, false, "DeathCollider", true, "none"},
        {"NULL", K::Both, true, "EndCollider", true, "none"},
        {"NULL", K::Both, true, "NULL", false, "none"},
        {"Obstacle", K::Collision, true, "Obstacle", false, "lost"},
        {"Obstacle", K::Collision, true, "Obstacle", true, "none"},
        {"Obstacle", K::Trigger, true, "Obstacle", true, "lost"},
        {"Obstacle", K::Trigger, true, "Obstacle", false, "none"},
        {"Obstacle", K::Both, true, "Obstacle", true, "lost"},
        {"Obstacle", K::Both, true, "Obstacle", false, "lost"},
        {"Obstacle", K::Both, true, "Wall", false, "none"},
        {"Obstacle", K::Collision, true, "EndCollider", true, "won"},
    };
    for (const auto& c : cases) {
        MakeGame({.configure = [&](Player& p) {
            p.killTag = c.killTag;
            p.killCollide = c.killCollide;
            p.useDeathCollider = c.useDeathCollider;
        }});
        Listen();
        // Contacts are counted apart from their outcome, because harmless ones must be reported
        // too.
        int triggers = 0, collisions = 0;
        ThePlayer().OnPlayerTriggerEvent += [&](Collider&) { ++triggers; };
        ThePlayer().OnPlayerCollisionEvent += [&](const Collision&) { ++collisions; };
        Obstacle(c.otherTag, c.trigger);
        StartGame();
        StepSeconds(1.5f);
        const std::string label =
            std::string(c.killTag) + " / " + c.otherTag + (c.trigger ? " trigger" : " solid");
        // The last game event decides; anything other than a loss or a win counts as no outcome.
        const std::string outcome = Events().back() == "game-lost"  ? "lost"
                                    : Events().back() == "game-won" ? "won"
                                                                    : "none";
        EXPECT_EQ(outcome, c.outcome) << label;
        // Reaching the end wins without a death event, so only the lost rows expect one.
        EXPECT_EQ(deaths, std::string(c.outcome) == "lost" ? 1 : 0) << label;
        EXPECT_GE(c.trigger ? triggers : collisions, 1) << label << ": every contact is reported";
    }
}

TEST_F(PlayerTest, ADeathCountsAsALossOnlyDuringCorePlayAndHappensOnce) {
    const struct {
        GameStates phase;
        const char* report;
        GameStates after;
    } cases[] = {
        {GameStates::CorePlay, "game-lost", GameStates::Lose},
        {GameStates::BoostPlay, "game-won", GameStates::Win},
        {GameStates::FinalPlay, "game-won", GameStates::Win},
        {GameStates::Idle, "game-won", GameStates::Win},
    };
    for (const auto& c : cases) {
        MakeGame();
        Listen();
        // The idle case must stay unstarted; the others start normally and are then forced into
        // their phase.
        if (c.phase != GameStates::Idle) StartGame();
        State().fsm.ChangeState(c.phase);
        StepSeconds(0.1f);
        ThePlayer().Death();
        // The second call must add nothing: still one death event, one haptic and one game report.
        ThePlayer().Death();
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(HapticsPlayed(), std::vector<HapticPreset>{HapticPreset::Failure});
        EXPECT_EQ(Events().back(), c.report) << static_cast<int>(c.phase);
        EXPECT_EQ(std::count(Events().begin(), Events().end(), c.report), 1);
        EXPECT_EQ(Phase(), c.after);
        // The camera rig lets go of a dead player.
        EXPECT_FALSE(Rig().followTarget);
        EXPECT_TRUE(ThePlayer().IsDead());
        EXPECT_FALSE(ThePlayer().IsMove());
        // Free physics again: dynamic, drag 1, and no tween carries the body any more.
        EXPECT_FALSE(Body().IsKinematic());
        EXPECT_FLOAT_EQ(Body().Drag(), 1);
        EXPECT_FALSE(Tweens::IsTweening(ThePlayer().GetTransform()));
        deaths = 0;
    }
}

TEST_F(PlayerTest, MovementOperations) {
    MakeGame();
    Listen();
    StartGame();
    ThePlayer().StopMove();
    ThePlayer().StartMove();
    // The first true comes from the game start, the other two from the stop and the restart.
    EXPECT_EQ(moves, (std::vector<bool>{true, false, true}));

    ThePlayer().GetTransform().SetPosition({2, 1, 0});
    // Centring takes time, so the position is read only after 1.1 seconds; the lock is already on
    // when the call returns.
    ThePlayer().SetToCenter(true);
    EXPECT_TRUE(ThePlayer().controllerLocked);
    StepSeconds(1.1f);
    EXPECT_NEAR(Position().x, 0, 1e-3f);

    Tween run = ThePlayer().SolidMovement(Position() + Vector3(0, 0, 7.5f));
    EXPECT_TRUE(Body().IsKinematic());
    // Half of the two seconds the movement takes, so the tween is still running when
    // UnSolidMovement has to end it.
    StepSeconds(1);
    EXPECT_NEAR(run.Duration(), 2, 1e-4f); // 7.5 units at 5 x 0.75
    ThePlayer().UnSolidMovement();
    EXPECT_FALSE(run.IsActive());
    EXPECT_FALSE(Body().IsKinematic());

    ThePlayer().SetLimit(false);
    EXPECT_FALSE(ThePlayer().limitX);
}

TEST_F(PlayerTest, MoveSteersTowardAVelocityAndRotateTurnsTheBody) {
    MakeGame({.configure = [](Player& p) { p.kinematicAtStart = false; }});
    ThePlayer().Move({2, 0, 0});
    EXPECT_NEAR(Body().Velocity().x, 2 + 0.2f * 3, 1e-4f); // drag 3 adds 0.2 x drag along the target
    // One step turns the body only part of the way, so the check asks just for a start towards the
    // right.
    ThePlayer().Rotate(Vector3::Right());
    StepPhysics();
    EXPECT_GT(ThePlayer().GetTransform().Forward().x, 0.01f);
    ThePlayer().Death();
    // Death may itself change the velocity, so the reference is taken after it and before the
    // ignored Move.
    const Vector3 before = Body().Velocity();
    ThePlayer().Move({0, 0, 9});
    EXPECT_EQ(Body().Velocity(), before) << "a dead player does not move";
}

// Uses a bare engine instead of the fixture, which leaves out both the body and the GameManager.
// The log capture comes first so that it hears the messages from adding the component.
TEST(PlayerSetupTest, ABodyWithoutARigidBodyGetsOneAndSaysSo) {
    gatecrash::platform::LogCapture logs;
    gatecrash::platform::Engine engine;
    Player& player = engine.GetScene().CreateObject("Runner").AddComponent<Player>();
    ASSERT_TRUE(player.rb);
    EXPECT_TRUE(player.rb->IsKinematic());
    EXPECT_TRUE(logs.Contains("Player: 'Runner' has no RigidBody; one was added"));
    EXPECT_TRUE(logs.Contains("Player: no GameManager was created before it; the player will not start"));
}

} // namespace
