/*
 * Exercises runners singly and in a train on a stepped physics scene, then a component that lays
 * points out on a spline. RunnerTest builds the floor, the spline and hand-wired runners;
 * TrainTest derives from it and puts such runners behind an engine under a players manager, so
 * input, gates and deaths can be followed from the engine down to the runners. Tests set percents,
 * fields and the static click flag directly, then step the scene and read the result. Runners get
 * a few physics steps to settle on the floor before they are told to run.
 */
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"
#include "player/SimplePlayer.h"
#include "player/Temp.h"
#include "support/PhysicsFixture.h"
#include "toolkit/ObjectPooler.h"

#include "platform/anim/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/Wagon.h"
#include "platform/visuals/Material.h"
#include "platform/visuals/MeshRenderer.h"

#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

using namespace platform;
using Controller = AnimatorController;
using Action = SimplePlayer::MoveAction;

// Jump can start from any state through its trigger and falls back to Run by exit time. No
// transition leads to Dynamic Idle, so a runner found in that state was put there by a direct play
// and not by the graph.
Controller RunnerController() {
    Controller c;
    // Only the Jump trigger feeds a transition. isRunning, Sliding and SlidePingPong are there to
    // be read back by the tests, which see from them what the player has set.
    c.parameters = {{.name = "isRunning", .type = AnimatorParameterType::Bool},
                    {.name = "Sliding", .type = AnimatorParameterType::Bool},
                    {.name = "Slide", .type = AnimatorParameterType::Trigger},
                    {.name = "Jump", .type = AnimatorParameterType::Trigger},
                    {.name = "Slap", .type = AnimatorParameterType::Trigger},
                    {.name = "SlidePingPong", .type = AnimatorParameterType::Float}};
    Controller::Layer layer;
    layer.states = {{.name = "Run", .length = 1, .loop = true},
                    {.name = "Jump", .length = 0.5f},
                    {.name = "Dynamic Idle", .length = 1, .loop = true}};
    layer.transitions = {
        {.from = std::string(Controller::ANY_STATE),
         .to = "Jump",
         .conditions = {{"Jump", AnimatorConditionMode::If, 0}}},
        {.from = "Jump", .to = "Run", .hasExitTime = true, .exitTime = 1},
    };
    c.layers = {layer};
    return c;
}

// Wagon object (wagon + positioner on a straight 30-unit spline over the floor) -> runner standing on the
// floor at z -> model (animator) -> { unused, skin with a red material }; the death effect sits under the
// wagon object.
class RunnerTest : public PhysicsFixture {
protected:
    // The spline runs along z from 0 to 30, so percent 0.5 is z 15 and a step of 0.1 is about 3
    // units.
    RunnerTest() {
        Floor();
        auto& splineObject = Create("Spline");
        spline = &splineObject.AddComponent<SplineComputer>();
        spline->SetPoints({SplinePoint(Vector3(0, 0, 0)), SplinePoint(Vector3(0, 0, 30))});
    }

    // Builds one runner inside a creation batch. The tint test finds the death effect coloured as
    // soon as this returns, so deathFX and the material must be set before the batch ends.
    // MakeTrain calls this inside a batch of its own, so each begin needs its matching end.
    SimplePlayer& Runner(const std::string& name, double percent, Transform* container = nullptr) {
        Scene().BeginCreationBatch();
        auto& wagonObject = Create(name + "Wagon", container);
        auto& tracer = wagonObject.AddComponent<SplinePositioner>();
        tracer.spline = spline;
        tracer.SetPercent(percent);
        wagonObject.AddComponent<Wagon>();
        auto& runnerObject = Create(name, &wagonObject.GetTransform());
        runnerObject.SetTag("Player");
        runnerObject.AddComponent<RigidBody>().SetConstraints(RigidBodyConstraints::FreezeRotation);
        auto& capsule = runnerObject.AddComponent<CapsuleCollider>();
        // With the capsule's height of 2, a centre at y 1 puts its lower end at 1 - 2 / 2 = 0, the
        // runner's own origin, so the runner stands on the floor with its origin at floor level.
        capsule.SetCenter(Vector3(0, 1, 0));
        auto& model = Create("Model", &runnerObject.GetTransform());
        model.AddComponent<Animator>(RunnerController());
        // Created before the skin, which makes the skin the model's second child as in the layout
        // above.
        Create("Armature", &model.GetTransform());
        auto& skin = Create("Skin", &model.GetTransform());
        skin.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>();
        // The death effect takes its colours from this one. The three channels differ, so a
        // mixed-up channel would show in the tint test.
        skin.GetComponent<MeshRenderer>()->sharedMaterial->color = Color(0.5f, 0.25f, 0.1f);
        auto& fx = Create("DeathFX", &wagonObject.GetTransform());
        auto& player = runnerObject.AddComponent<SimplePlayer>();
        player.deathFX = &fx.AddComponent<ParticleSystem>();
        player.boxSize = Vector3(0.2f, 0.05f, 0.2f);
        player.boxOffset = Vector3(0, 1.0f, 0);
        player.maxHeighDistance = 1.2f;
        player.layerMask = Physics::ALL_LAYERS;
        Scene().EndCreationBatch();
        return player;
    }

    // A runner settled on the floor and running.
    SimplePlayer& Running(double percent) {
        // The steps come before Run so that the runner is already grounded when a test asks for a
        // slide or jump.
        auto& p = Runner("Runner", percent);
        StepPhysics(5);
        p.Run();
        return p;
    }

    // Expects a runner made by Runner(), whose Model child carries the animator.
    static Animator& Anim(SimplePlayer& p) { return *p.animator; }
    static float ColliderHeight(SimplePlayer& p) { return p._collider->Height(); }
    static Vector3 ColliderCenter(SimplePlayer& p) { return p._collider->Center(); }

    // Borrowed: the scene object made in the constructor holds the component. It is set before any
    // test body runs.
    SplineComputer* spline = nullptr;
};

TEST_F(RunnerTest, CreationTakesPartsAndTintsDeathEffect) {
    auto& p = Runner("Runner", 0.1);
    EXPECT_TRUE(p.rb && p._collider && p.splineTracer && p.wagon && p.animator);
    EXPECT_FLOAT_EQ(p.orgColliderHeight, 2.0f);
    EXPECT_EQ(p.orgColliderCenter, Vector3(0, 1, 0));
    const auto& color = p.deathFX->main.startColor;
    EXPECT_EQ(color.mode, ParticleSystemGradientMode::RandomColor);
    EXPECT_EQ(color.gradient.mode, GradientMode::Fixed);
    // The two samples fall in different bands of the fixed gradient. The first band is the
    // material colour scaled by 1.9606782, so red 0.5 becomes about 0.98 and blue 0.1 about 0.196;
    // the second keeps the plain colour, with green still at 0.25.
    const Color bright = color.gradient.Evaluate(0.25f);
    EXPECT_NEAR(bright.r, 0.5f * 1.9606782f, 1e-5f);
    EXPECT_NEAR(bright.b, 0.1f * 1.9606782f, 1e-5f);
    EXPECT_NEAR(color.gradient.Evaluate(0.9f).g, 0.25f, 1e-5f);
    // The tint is required at once, but the effect object has to be inactive only after a step.
    StepPhysics();
    EXPECT_FALSE(p.deathFX->GetSceneObject().ActiveSelf());
}

TEST_F(RunnerTest, SlideLowersColliderAndJumpRestoresItThenLandsRunning) {
    auto& p = Runner("Runner", 0.1);
    StepPhysics(5);
    EXPECT_TRUE(p.IsGrounded());
    EXPECT_FALSE(p.Slide(false)) << "slide needs Run";
    p.Run();
    EXPECT_TRUE(Anim(p).GetBool("isRunning"));
    // The state is the same for this call and the next, so the argument alone decides: true is
    // refused, false is accepted. The refused call comes first because the accepted one changes
    // the mode.
    EXPECT_FALSE(p.Slide(true));
    ASSERT_TRUE(p.Slide(false));
    EXPECT_EQ(p.moveMode, MoveMode::Slide);
    EXPECT_TRUE(Anim(p).GetBool("Sliding"));
    // By height alone, the collider's lower end moves from 0 to 0.965 - 0.25 = 0.715 above the
    // runner's origin, so the body can come to rest at another height than when running.
    EXPECT_FLOAT_EQ(ColliderHeight(p), 0.5f);
    EXPECT_EQ(ColliderCenter(p), Vector3(0, 0.965f, 0));
    // The 5 steps at the start and these 25 make 30 steps of 0.02 s, which is 0.6 s. The wave
    // follows the time since the scene began; counted from the start of the slide it would be 0.5.
    StepPhysics(25);
    EXPECT_NEAR(Anim(p).GetFloat("SlidePingPong"), 0.6f, 1e-4f) << "triangle wave of the game time (0.6 s)";

    // Taken during the slide, because the jump starts from this height and not from the running
    // one.
    const float slideHeight = p.GetTransform().Position().y;
    ASSERT_TRUE(p.Jump(false));
    EXPECT_EQ(p.moveMode, MoveMode::Jump);
    EXPECT_FALSE(Anim(p).GetBool("Sliding"));
    EXPECT_FLOAT_EQ(ColliderHeight(p), 2.0f);
    EXPECT_EQ(ColliderCenter(p), Vector3(0, 1, 0));
    StepPhysics(10);
    EXPECT_FALSE(p.IsGrounded());
    EXPECT_GT(p.GetTransform().Position().y, slideHeight + 0.5f);
    EXPECT_FALSE(p.Jump(false)) << "no jump in the air";
    EXPECT_EQ(p.moveMode, MoveMode::Run) << "a refused jump turns the runner to Run";
}

TEST_F(RunnerTest, JumpRoutineEndsInRunOnLanding) {
    auto& p = Running(0.1);
    ASSERT_TRUE(p.Jump(false));
    // 150 steps are 3 s, ample for the jump to rise, fall and land. The return to Run is made by
    // the player itself; the test calls nothing in between.
    StepPhysics(150);
    EXPECT_TRUE(p.IsGrounded());
    EXPECT_EQ(p.moveMode, MoveMode::Run);
    // The runner is grounded and running here, so this refusal comes from the argument and not
    // from its state.
    EXPECT_FALSE(p.Jump(true));
}

TEST_F(RunnerTest, FollowerPerformsQueuedActionsAtTheirPercent) {
    auto& p = Running(0.2);
    p.AddMoveAction(Action(MoveMode::Slide, 0.3));
    p.AddMoveAction(Action(MoveMode::Jump, 0.4));
    // The runner stands at 0.2 and the first action is due at 0.3, so these steps must only update
    // nextMode and the saved copy.
    StepPhysics(2);
    EXPECT_EQ(p.moveMode, MoveMode::Run) << "percent not reached yet";
    EXPECT_EQ(p.nextMode, MoveMode::Slide);
    EXPECT_EQ(p._moveActions.size(), 2u) << "the saved copy follows the queue";
    // No engine moves this runner, so the test sets the percent by hand. Being exactly at 0.3 is
    // enough for the action at 0.3 to be performed, and only that one: the jump at 0.4 stays
    // queued.
    p.splineTracer->SetPercent(0.3);
    StepPhysics();
    EXPECT_EQ(p.moveMode, MoveMode::Slide);
    EXPECT_TRUE(p.lastModeSucs);
    EXPECT_EQ(p.nextMode, MoveMode::Jump);
    ASSERT_EQ(p._moveActions.size(), 1u);
    EXPECT_EQ(p._moveActions.front().moveMode, MoveMode::Jump);
    // 0.45 is past 0.4 without ever having been equal to it, so an action that is stepped over is
    // still performed.
    p.splineTracer->SetPercent(0.45);
    StepPhysics();
    EXPECT_EQ(p.moveMode, MoveMode::Jump);
    EXPECT_EQ(p.lastMode, MoveMode::Jump);
    // With the queue empty, nextMode falls back to Idle.
    EXPECT_EQ(p.nextMode, MoveMode::Idle);
    EXPECT_TRUE(p._moveActions.empty());
}

TEST_F(RunnerTest, QueuedSlideWaitsForOwnJumpAndMidAirJumpIsDropped) {
    auto& p = Running(0.2);
    ASSERT_TRUE(p.Jump(false));
    // Five steps leave the runner in the air, so the slide added next meets a jump in progress.
    StepPhysics(5);
    p.AddMoveAction(Action(MoveMode::Slide, 1.0)); // percent 1: due at once
    StepPhysics(3);
    EXPECT_EQ(p.moveActions.size(), 1u) << "slide held while jumping";
    EXPECT_EQ(p.moveMode, MoveMode::Jump);
    StepPhysics(150);
    EXPECT_EQ(p.moveMode, MoveMode::Slide) << "slide performed after landing";
    EXPECT_TRUE(p.moveActions.empty());

    ASSERT_TRUE(p.Jump(false));
    StepPhysics(5);
    // 0.1 lies behind the runner at 0.2, so the jump is due on the next step. Unlike the slide
    // above it does not wait for the landing: it is tried, refused and removed, and the refusal
    // turns the mode to Run.
    p.AddMoveAction(Action(MoveMode::Jump, 0.1));
    StepPhysics();
    EXPECT_TRUE(p.moveActions.empty());
    EXPECT_FALSE(p.lastModeSucs);
    EXPECT_EQ(p.moveMode, MoveMode::Run);
}

TEST_F(RunnerTest, OtherModesBlockTheQueueAndLeaderIgnoresIt) {
    auto& p = Running(0.5);
    // Both actions are already due, as the runner is at 0.5. The Idle entry at the head is neither
    // performed nor removed, so the slide behind it is never reached.
    p.AddMoveAction(Action(MoveMode::Idle, 0.1));
    p.AddMoveAction(Action(MoveMode::Slide, 0.1));
    StepPhysics(3);
    EXPECT_EQ(p.moveActions.size(), 2u);
    EXPECT_EQ(p.moveMode, MoveMode::Run);

    // Clears the blocked queue, so the size of 1 below counts the new slide alone. That slide
    // would be due at once for a follower; with isFirstPlayer set it stays untouched.
    p.ResetActions();
    p.isFirstPlayer = true;
    p.AddMoveAction(Action(MoveMode::Slide, 0.1));
    StepPhysics(3);
    EXPECT_EQ(p.moveActions.size(), 1u);
    EXPECT_EQ(p.moveMode, MoveMode::Run);
}

// Root (players manager) -> { engine (PlayerEngine, follower at 0.5, head wagon), container -> runners }, and
// an empty "Players" pool for the wagons of the dead.
class TrainTest : public RunnerTest {
protected:
    // The click flag is static and would carry over into the next test. Clearing it here also
    // covers a test that a failed ASSERT ends in the middle of a press.
    ~TrainTest() override { PlayerEngine::isClicking = false; }

    // A train of two whose engine has a pick-up trigger, and a free runner standing ahead of it in a group.
    SimplePlayer& TrainAndFreeRunner() {
        MakeTrain(2);
        // The trigger is 8 long in z and so reaches 4 units ahead of the engine at 0.5. The free
        // runner at 0.6 is about 3 units ahead, so they overlap from the first steps, well before
        // the engine gets there.
        auto& trigger = engine->GetSceneObject().AddComponent<BoxCollider>();
        trigger.SetSize(Vector3(2, 4, 8));
        trigger.SetIsTrigger(true);
        return Runner("Free", 0.6, &Create("Group").GetTransform());
    }

    // Builds the pool, manager, engine and runners in one batch, so the train is wired with all
    // its parts in place. The runners settle after the batch and are then told to run. The engine
    // itself stays put until a test turns follow on.
    void MakeTrain(int count) {
        Scene().BeginCreationBatch();
        auto& poolerObject = Create("Pooler");
        auto& pooler = poolerObject.AddComponent<ObjectPooler>();
        ObjectPooler::Pool pool;
        pool.tag = "Players";
        // The pool starts with no wagons. The positive gate test counts on it handing out nothing
        // once its single spare is taken.
        pool.forceReusable = false;
        pooler.pools = {pool};
        auto& root = Create("Players");
        root.AddComponent<PlayersManager>();
        auto& engineObject = Create("Engine", &root.GetTransform());
        follower = &engineObject.AddComponent<SplineFollower>();
        follower->spline = spline;
        follower->SetPercent(0.5);
        engineObject.AddComponent<Wagon>();
        engine = &engineObject.AddComponent<PlayerEngine>();
        auto& container = Create("Container", &root.GetTransform());
        for (int i = 0; i < count; ++i)
            runners.push_back(&Runner("Runner" + std::to_string(i), 0.5, &container.GetTransform()));
        Scene().EndCreationBatch();
        StepPhysics(5);
        for (auto* runner : runners)
            runner->Run();
    }

    // Unwraps the engine's handles in train order, front first, so they can be compared with
    // runners directly.
    std::vector<SimplePlayer*> Players() const {
        std::vector<SimplePlayer*> out;
        for (const auto& p : engine->players)
            out.push_back(p.Get());
        return out;
    }

    SplineFollower* follower = nullptr;
    PlayerEngine* engine = nullptr;
    // Kept in creation order and never shortened, so tests can still reach runners that have died
    // and left the engine's list.
    std::vector<SimplePlayer*> runners;
};

TEST_F(TrainTest, WiresTheTrainFrontFirstWithTheFirstRunnerLeading) {
    MakeTrain(3);
    EXPECT_EQ(PlayersManager::inst()->playerEngine.Get(), engine);
    EXPECT_EQ(Players(), runners);
    EXPECT_EQ(engine->firstPlayer.Get(), runners[0]);
    EXPECT_TRUE(runners[0]->isFirstPlayer);
    EXPECT_FALSE(runners[1]->isFirstPlayer);
    // The wagons form a chain from the engine through each runner to the last, whose Back() is
    // null.
    EXPECT_EQ(engine->_wagon->Back(), runners[0]->wagon.Get());
    EXPECT_EQ(runners[0]->wagon->Back(), runners[1]->wagon.Get());
    EXPECT_EQ(runners[2]->wagon->Back(), nullptr);
    EXPECT_FALSE(follower->follow) << "the engine waits for game start";
    // 1.5 times the usual -9.81.
    EXPECT_FLOAT_EQ(Physics::Gravity().y, -14.715f);
    // Both runners were created at 0.5, so the difference comes from the spacing the train gives
    // them.
    EXPECT_LT(runners[1]->splineTracer->GetPercent(), runners[0]->splineTracer->GetPercent());
}

TEST_F(TrainTest, HoldSlidesTheTrainAndReleaseJumpsIt) {
    MakeTrain(3);
    PlayerEngine::isClicking = true;
    // Five frames make 0.1 s, still too short for a hold; the next five bring it to 0.2 s, which
    // is enough.
    Step(5, 0.02f);
    EXPECT_EQ(runners[0]->moveMode, MoveMode::Run) << "not held long enough yet";
    Step(5, 0.02f);
    EXPECT_TRUE(PlayerEngine::isHolding);
    EXPECT_EQ(runners[0]->moveMode, MoveMode::Slide);
    EXPECT_FLOAT_EQ(follower->followSpeed, 4.0f);
    // Twice the -14.715 of normal running; the speed doubles as well, and both return on release.
    EXPECT_FLOAT_EQ(Physics::Gravity().y, -29.43f);
    ASSERT_EQ(runners[1]->moveActions.size(), 1u);
    EXPECT_EQ(runners[1]->moveActions.front().moveMode, MoveMode::Slide);
    // Only the leader slides directly. The follower gets the slide tagged with the leader's
    // percent, still 0.5 as the engine is not moving, so that it slides at the same place.
    EXPECT_DOUBLE_EQ(runners[1]->moveActions.front().percent, 0.5);
    EXPECT_TRUE(runners[0]->moveActions.empty()) << "the leader gets no queue";

    PlayerEngine::isClicking = false;
    StepPhysics(2);
    EXPECT_EQ(runners[0]->moveMode, MoveMode::Jump);
    EXPECT_FLOAT_EQ(follower->followSpeed, 2.0f);
    EXPECT_FLOAT_EQ(Physics::Gravity().y, -14.715f);
    // back() is read because the jump may be queued behind an earlier slide.
    EXPECT_EQ(runners[2]->moveActions.back().moveMode, MoveMode::Jump);
}

TEST_F(TrainTest, LeaderDeathHandsTheLeadOnAndLeavesTheEffectBehind) {
    MakeTrain(2);
    auto& dead = *runners[0];
    auto& wagonObject = dead.wagon->GetSceneObject();
    // Copied before the death, since the wagon then moves under the pool.
    const Vector3 deathPlace = wagonObject.GetTransform().Position();
    // Centred 1 above the runner's origin, which is the middle of its capsule, so it is hit on the
    // next steps.
    Box("Spikes", dead.GetTransform().Position() + Vector3(0, 1, 0), Vector3(1, 1, 1), true)
        .SetTag("EnemyObs");
    StepPhysics(2);

    EXPECT_EQ(Players(), std::vector<SimplePlayer*>{runners[1]});
    EXPECT_FALSE(wagonObject.ActiveSelf()) << "wagon back in the pool";
    EXPECT_EQ(wagonObject.GetTransform().Parent()->GetSceneObject().GetName(), "Players");
    auto& fx = dead.deathFX->GetSceneObject();
    EXPECT_TRUE(fx.ActiveSelf());
    EXPECT_EQ(fx.GetTransform().Parent(), nullptr);
    EXPECT_NEAR((fx.GetTransform().Position() - deathPlace).Magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(dead.isFirstPlayer);
    EXPECT_TRUE(Anim(dead).GetCurrentStateInfo(0).IsName("Dynamic Idle"));
    EXPECT_EQ(engine->firstPlayer.Get(), runners[1]);
    EXPECT_TRUE(runners[1]->isFirstPlayer);
    // Gives the gap time to close. A runner directly behind the engine rides at gap 0, whereas one
    // behind another runner keeps 0.85.
    Advance(0.3f, 0.02f);
    EXPECT_NEAR(runners[1]->wagon->CurrentGap(), 0.0f, 1e-4f);

    // Stands in for the pool handing the wagon out again. The effect was detached to stay at the
    // place of death, so it has to return under its wagon for the next death.
    wagonObject.SetActive(true);
    EXPECT_FALSE(fx.ActiveSelf()) << "reuse hides the effect";
    EXPECT_EQ(fx.GetTransform().Parent(), &wagonObject.GetTransform());
}

TEST_F(TrainTest, NegativeGateKillsTheHindmostAndTheLastDeathIsALoss) {
    MakeTrain(5);
    // Set by hand, as no game start happens here; otherwise the false expected after the last
    // death would prove nothing.
    follower->follow = true;
    // 5 - 3 = 2 runners remain, taken from the back, so the leader keeps its place. The second
    // gate asks for 3 when only 2 are left and simply empties the train.
    engine->OnEnterGate(-3);
    EXPECT_EQ(Players(), (std::vector<SimplePlayer*>{runners[0], runners[1]}));
    EXPECT_EQ(engine->firstPlayer.Get(), runners[0]);
    engine->OnEnterGate(-3);
    EXPECT_TRUE(engine->players.empty());
    EXPECT_FALSE(follower->follow);
    EXPECT_EQ(Logs().Count("PlayersManager: no level manager to report the result to"), 1);
    // The runner is already dead. A repeated death must neither report again nor put its wagon
    // into the pool twice.
    runners[0]->Death();
    EXPECT_EQ(Logs().Count("PlayersManager: no level manager to report the result to"), 1)
        << "a second death reports no second loss";
    EXPECT_EQ(ObjectPooler::init()->ObjectPool("Players")->size(), 5u) << "each wagon pooled once";
    PlayerEngine::isClicking = true;
    Step(10, 0.02f);
    PlayerEngine::isClicking = false;
    StepPhysics(2);
    EXPECT_FALSE(Logs().HasErrors()) << "a press after the last runner is gone moves nobody";
}

TEST_F(TrainTest, PositiveGateAppendsPooledRunnersThatRepeatTheLeadersJump) {
    MakeTrain(2);
    auto& spare = Runner("Spare", 0.1);
    // The spare is made inactive and queued by hand, as a dead runner's wagon would be. The gate
    // asks for 2 and the pool holds 1, so the train grows from 2 to 3.
    spare.wagon->GetSceneObject().SetActive(false);
    ObjectPooler::init()->poolDictionary["Players"].push(&spare.wagon->GetSceneObject());
    ASSERT_TRUE(runners[0]->Jump(false));

    engine->OnEnterGate(2);
    EXPECT_EQ(Players(), (std::vector<SimplePlayer*>{runners[0], runners[1], &spare}))
        << "the empty pool hands out nothing for the second runner";
    EXPECT_EQ(spare.wagon->GetTransform().Parent(), engine->parent.Get());
    EXPECT_EQ(runners[1]->wagon->Back(), spare.wagon.Get());
    EXPECT_DOUBLE_EQ(spare.splineTracer->GetPercent(), 0.5) << "starts at the engine's percent";
    EXPECT_EQ(spare.moveMode, MoveMode::Run);
    // The leader is in mid-jump when the spare joins, so the spare receives that jump with the
    // leader's percent.
    ASSERT_EQ(spare.moveActions.size(), 1u);
    EXPECT_EQ(spare.moveActions.front().moveMode, MoveMode::Jump);
    EXPECT_DOUBLE_EQ(spare.moveActions.front().percent, 0.5);
}

TEST_F(TrainTest, RunnerOutsideTheTrainDiesWithoutTouchingIt) {
    MakeTrain(2);
    auto& free = Runner("Free", 0.6);
    StepPhysics();
    // It has no place in the engine's list, so its death must not pool its wagon, change the lead
    // or count towards a loss.
    free.Death();
    EXPECT_EQ(Players(), runners);
    EXPECT_TRUE(free.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(engine->firstPlayer.Get(), runners[0]);
}

TEST_F(TrainTest, FreeRunnerJoinsAtTheFrontOnceTheEngineReachesIt) {
    auto& free = TrainAndFreeRunner();
    // Read before stepping, because joining moves the wagon out of the group.
    Transform* group = free.wagon->GetTransform().Parent();
    // Joining has two stages. Touching the trigger puts the runner in the list and takes it out of
    // its group; the lead and the wagon links change only when the engine arrives.
    StepPhysics(3);
    EXPECT_EQ(Players().front(), &free) << "counted at once";
    EXPECT_EQ(group->ChildCount(), 1) << "a stand-in keeps the group's size";
    EXPECT_EQ(engine->firstPlayer.Get(), runners[0]) << "joins only when the engine reaches it";

    follower->follow = true;
    Advance(2.0f, 0.02f);
    EXPECT_EQ(engine->firstPlayer.Get(), &free);
    EXPECT_FALSE(runners[0]->isFirstPlayer);
    EXPECT_EQ(engine->_wagon->Back(), free.wagon.Get());
    EXPECT_EQ(free.wagon->Back(), runners[0]->wagon.Get());
    EXPECT_NEAR(runners[0]->wagon->CurrentGap(), 0.85f, 1e-4f);
    EXPECT_EQ(free.moveMode, MoveMode::Run);
}

// Free runners in road templates cannot name the scene's spline.
TEST_F(TrainTest, FreeRunnerWithoutASplineRidesTheEnginesFromWhereItStands) {
    auto& free = TrainAndFreeRunner();
    // Taken before the steps: the percent must come from projecting this place on the engine's
    // spline.
    const Vector3 standing = free.wagon->GetTransform().Position();
    free.splineTracer->spline = nullptr;
    StepPhysics(3);
    ASSERT_EQ(Players().front(), &free);
    EXPECT_EQ(free.splineTracer->spline.Get(), spline);
    EXPECT_NEAR(free.splineTracer->GetPercent(), spline->Project(standing).percent, 1e-6);
    EXPECT_EQ(engine->firstPlayer.Get(), runners[0]) << "still joins only when the engine reaches it";

    follower->follow = true;
    Advance(2.0f, 0.02f);
    EXPECT_EQ(engine->firstPlayer.Get(), &free);
    EXPECT_EQ(free.wagon->Back(), runners[0]->wagon.Get());
}

TEST_F(RunnerTest, TempLaysOutASpiralOnItsSpline) {
    auto& object = Create("Spiral");
    auto& temp = object.AddComponent<Temp>();
    temp.numTurns = 1;
    temp.pointsPerTurn = 4;
    temp.spline = spline;
    Step();
    // One turn of 4 points plus the closing one gives 5. Point i lies at i quarter turns with
    // radius 10 plus the angle, so point 1 is at height 10 + pi / 2, about 11.57.
    ASSERT_EQ(temp.pnts.size(), 5u);
    ASSERT_EQ(spline->PointCount(), 5);
    const float quarter = std::numbers::pi_v<float> / 2;
    EXPECT_NEAR((temp.pnts[0] - Vector3(10, 0, 0)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((temp.pnts[1] - Vector3(0, 10 + quarter, 0)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(spline->GetPoint(0).normal, Vector3::Up());

    temp.reverse = true;
    object.GetTransform().SetEulerAngles(Vector3(0, 90, 0));
    Step();
    // Reversed, the first spiral point (10, 0, 0) becomes the last spline point, index 4; 90
    // degrees about y then takes it to (0, 0, -10).
    EXPECT_NEAR((spline->GetPoint(4).position - Vector3(0, 0, -10)).Magnitude(), 0.0f, 1e-4f)
        << "rotated with the object, order reversed";

    // Zero points per turn leaves no angle between points, so it has to be reported.
    temp.pointsPerTurn = 0;
    Step();
    EXPECT_TRUE(Logs().Contains("Temp: pointsPerTurn must be positive"));
}

} // namespace
} // namespace gatecrash::testing
