/*
 * Checks the animator against small controllers built in code: event firing, transitions driven by
 * parameters and exit times, playback by name, messages for bad input, resets on re-enabling and
 * loading from scene data. Make puts an EventLog and an Animator on one object, the tests move
 * time with Step or Advance, and the results are read from the log's calls, the current state and
 * the captured messages. The object's name, Model, is part of the expected messages, so the two
 * must change together.
 */
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/SceneData.h"
#include "support/EngineFixture.h"

#include <ostream>
#include <string>
#include <vector>

using namespace gatecrash::platform;
using Controller = AnimatorController;

namespace {

// Receives animation events and writes down what arrived.
class EventLog : public Component {
public:
    void OnStep() { calls.push_back("step@" + Now()); }
    void OnCount(int value) { calls.push_back("count " + std::to_string(value)); }
    void OnAmount(float value) { calls.push_back("amount " + std::to_string(value)); }
    void OnText(const std::string& value) { calls.push_back("text " + value); }
    // Switches state from inside an event callback, which lets a test see what happens to the
    // events still due in the same frame. The entry is written before the switch, so it records
    // that the handler ran.
    void OnLeave() {
        calls.push_back("leave");
        GetComponent<Animator>()->Play("Idle");
    }

    std::vector<std::string> calls;

private:
    // Game time in whole hundredths of a second, rounded to the nearest: 0.301 s becomes 30.1 +
    // 0.5 and is cut to 30, so small float drift does not change the text.
    static std::string Now() { return std::to_string(static_cast<int>(Time::Elapsed() * 100 + 0.5)); }
};

// Shares the method name OnStep with EventLog, to show that one event reaches both components on
// the object.
class SecondReceiver : public Component {
public:
    void OnStep() { ++steps; }
    int steps = 0;
};

// The JSON in ControllerLoadsFromSceneData refers to this component by the same string, and the
// events name the methods as they are bound here.
const auto eventLogRegistration = ComponentRegistration<EventLog>("AnimTestEventLog")
                                      .Method("OnStep", &EventLog::OnStep)
                                      .Method("OnCount", &EventLog::OnCount)
                                      .Method("OnAmount", &EventLog::OnAmount)
                                      .Method("OnText", &EventLog::OnText)
                                      .Method("OnLeave", &EventLog::OnLeave);
const auto secondRegistration =
    ComponentRegistration<SecondReceiver>("AnimTestSecondReceiver").Method("OnStep", &SecondReceiver::OnStep);

// With the default length of one second, elapsed seconds and normalized time are the same number
// at speed 1, which the timing tests build on.
Controller::State LoopState(std::string name, float length = 1) {
    return {.name = std::move(name), .length = length, .loop = true};
}

// Shaped like a runner's controller: Idle <-> Run on a bool, any state -> Jump on a trigger, Jump back to Run
// when its clip ends.
Controller RunnerController() {
    Controller c;
    c.parameters = {{.name = "isRunning", .type = AnimatorParameterType::Bool},
                    {.name = "Jump", .type = AnimatorParameterType::Trigger},
                    {.name = "Speed", .type = AnimatorParameterType::Float, .defaultFloat = 0.5f},
                    {.name = "Pose", .type = AnimatorParameterType::Int, .defaultInt = 2}};
    Controller::Layer layer;
    layer.states = {LoopState("Idle"),
                    LoopState("Run", 0.8f),
                    {.name = "Jump", .length = 0.5f},
                    LoopState("Dynamic Idle")};
    // Jump lasts 0.5 s and does not loop, so exit time 1 leads back to Run half a second after it
    // begins. No transition leads to Dynamic Idle; the tests reach it through Play.
    layer.transitions = {
        {.from = "Idle", .to = "Run", .conditions = {{"isRunning", AnimatorConditionMode::If, 0}}},
        {.from = "Run", .to = "Idle", .conditions = {{"isRunning", AnimatorConditionMode::IfNot, 0}}},
        {.from = std::string(Controller::ANY_STATE),
         .to = "Jump",
         .conditions = {{"Jump", AnimatorConditionMode::If, 0}}},
        {.from = "Jump", .to = "Run", .hasExitTime = true, .exitTime = 1},
    };
    c.layers = {layer};
    return c;
}

// One state whose clip carries events.
Controller ClipController(bool loop, std::vector<Controller::Event> events, float length = 1) {
    Controller c;
    Controller::Layer layer;
    // No default state is named, so the layer starts in the first one: Clip must stay ahead of
    // Idle. Idle has no transition leading to it and serves as a target for Play.
    layer.states = {{.name = "Clip", .length = length, .loop = loop, .events = std::move(events)},
                    LoopState("Idle")};
    c.layers = {layer};
    return c;
}

class AnimatorTest : public gatecrash::testing::EngineFixture {
protected:
    Animator& Make(Controller controller) {
        auto& object = Create("Model");
        log = &object.AddComponent<EventLog>();
        return object.AddComponent<Animator>(std::move(controller));
    }
    bool InState(Animator& animator, const char* name) {
        return animator.GetCurrentStateInfo(0).IsName(name);
    }

    // Set by Make and owned by the scene object; it stays null in tests that build their object
    // another way.
    EventLog* log = nullptr;
};

// One run of a one second clip: whether it loops, how long it is simulated and how many firings
// that must give.
struct EventCase {
    bool loop;
    float seconds;
    int expectedCalls;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter, instead of dumping its bytes.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << (c.loop ? "looping" : "once") << " for " << c.seconds << " s";
}

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTest, EventAtPointThreeSecondsFiresOncePerPass) {
    const EventCase c = GetParam();
    Make(ClipController(c.loop, {{.time = 0.3f, .functionName = "OnStep"}}));
    Advance(c.seconds, 0.007f); // frames end at 0.294 and 0.301 around the event
    ASSERT_EQ(static_cast<int>(log->calls.size()), c.expectedCalls);
    if (c.expectedCalls > 0) {
        EXPECT_EQ(log->calls.front(), "step@30"); // the frame whose clip time passes 0.3
    }
}

// The event sits at 0.3 s of a one second clip. Looping for 3.5 s passes it at 0.3, 1.3, 2.3 and
// 3.3, hence four calls; without looping it fires once even if time runs on to 3 s. The pairs
// 0.295 and 0.32, and 1.29 and 1.32, lie just before and just after a pass.
INSTANTIATE_TEST_SUITE_P(Passes, AnimatorEventTest,
                         ::testing::Values(EventCase{false, 0.295f, 0}, EventCase{false, 0.32f, 1},
                                           EventCase{false, 3.0f, 1}, EventCase{true, 1.29f, 1},
                                           EventCase{true, 1.32f, 2}, EventCase{true, 3.5f, 4}));

TEST_F(AnimatorTest, EventPassesTheArgumentOfTheMethodsKindToEveryReceiver) {
    auto& animator =
        Make(ClipController(false, {{.time = 0.11f, .functionName = "OnCount", .intParameter = 7},
                                    {.time = 0.21f, .functionName = "OnAmount", .floatParameter = 2.5f},
                                    {.time = 0.31f, .functionName = "OnText", .stringParameter = "hi"},
                                    {.time = 0.41f, .functionName = "OnStep"}}));
    auto& second = animator.GetSceneObject().AddComponent<SecondReceiver>();
    // The event times fall between the ends of the 0.02 s frames, so float rounding cannot move an
    // event to another frame. The last one, at 0.41, fires in the frame that ends at 0.42, which
    // gives step@42.
    Advance(0.5f, 0.02f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"count 7", "amount 2.500000", "text hi", "step@42"}));
    EXPECT_EQ(second.steps, 1);
    // SecondReceiver has no OnCount, OnAmount or OnText; one receiver on the object is enough to
    // keep those events from being reported.
    EXPECT_FALSE(Logs().HasErrors());
}

TEST_F(AnimatorTest, EventWithoutReceiverLogsOneErrorPerFiring) {
    Make(ClipController(true, {{.time = 0.5f, .functionName = "Missing"}}));
    // The loop passes the event at 0.5 and 1.5 s, so two messages are due; reporting each missing
    // name only once would give one.
    Advance(2.0f, 0.02f);
    EXPECT_EQ(Logs().Count("'Model' AnimationEvent 'Missing' has no receiver"), 2);
}

TEST_F(AnimatorTest, SpeedScalesClipTimeAndDisabledAnimatorHoldsStill) {
    auto& animator = Make(ClipController(false, {{.time = 0.3f, .functionName = "OnStep"}}));
    animator.speed = 2;
    // At speed 2, 0.16 s of frames move the clip to 0.32 s, past the event at 0.3. The clip is one
    // second long, so its normalized time is 0.32 as well.
    Advance(0.16f, 0.01f);
    EXPECT_EQ(log->calls.size(), 1u);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.32f, 1e-4f);

    // Keeps the reset to defaults out of this check, which is about a disabled animator not moving
    // its clip time during a full second.
    animator.keepAnimatorStateOnDisable = true;
    animator.SetEnabled(false);
    Advance(1.0f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.32f, 1e-4f);
}

TEST_F(AnimatorTest, HandlerThatSwitchesStateStopsTheOldClipsLaterEvents) {
    auto& animator = Make(ClipController(
        false, {{.time = 0.1f, .functionName = "OnLeave"}, {.time = 0.2f, .functionName = "OnStep"}}));
    Step(1, 0.3f); // one frame covers both event times
    // OnStep belongs to the clip that OnLeave has just left, so it must not arrive although the
    // frame also covers its time.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"leave"}));
    EXPECT_TRUE(InState(animator, "Idle"));
}

TEST_F(AnimatorTest, BoolParameterDrivesIdleAndRun) {
    auto& animator = Make(RunnerController());
    Step();
    EXPECT_TRUE(InState(animator, "Idle"));
    animator.SetBool("isRunning", true);
    // The state is read after a frame has run, in contrast to Play, whose switch shows without
    // one.
    Step();
    EXPECT_TRUE(InState(animator, "Run"));
    EXPECT_TRUE(animator.GetBool("isRunning"));
    animator.SetBool("isRunning", false);
    Step();
    EXPECT_TRUE(InState(animator, "Idle"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndExitTimeEndsTheJump) {
    auto& animator = Make(RunnerController());
    animator.SetBool("isRunning", true);
    Step();
    animator.SetTrigger("Jump");
    Step();
    EXPECT_TRUE(InState(animator, "Jump"));
    // IsName accepts the bare state name and also the name with its layer in front. The controller
    // gives the layer no name, so this is the default one.
    EXPECT_TRUE(InState(animator, "Base Layer.Jump"));
    Step(); // a consumed trigger does not restart the jump
    // Had the trigger stayed set, the transition from any state would have started Jump again and
    // put its time back to zero.
    EXPECT_GT(animator.GetCurrentStateInfo(0).normalizedTime, 0.0f);

    // Jump is 0.5 s long: this stretch ends just inside it, and the 0.1 s that follows runs past
    // its end.
    Advance(0.45f);
    EXPECT_TRUE(InState(animator, "Jump"));
    Advance(0.1f);
    EXPECT_TRUE(InState(animator, "Run"));
}

// A layer whose transitions wait on parameters alone is not tried again until something changes: every kind
// of change must still be heard after long rests.
TEST_F(AnimatorTest, ALayerAtRestStillAnswersEveryLaterChange) {
    auto& animator = Make(RunnerController());
    animator.SetBool("isRunning", true);
    Advance(1.0f);
    EXPECT_TRUE(InState(animator, "Run"));
    animator.SetTrigger("Jump");
    Step();
    EXPECT_TRUE(InState(animator, "Jump"));
    // Longer than the 0.5 s clip, with no parameter changed meanwhile, so passing time alone must
    // bring the layer back to Run.
    Advance(0.55f);
    EXPECT_TRUE(InState(animator, "Run")) << "the exit time is watched while it matters";
    Advance(1.0f);
    // This switch comes from a direct call, not from a transition. The resting layer must begin to
    // watch the exit time again, or Jump would not end.
    animator.Play("Jump");
    Advance(0.55f);
    EXPECT_TRUE(InState(animator, "Run")) << "after a switch made from outside";
    Advance(1.0f);
    animator.SetBool("isRunning", false);
    Step();
    EXPECT_TRUE(InState(animator, "Idle"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    auto& animator = Make(RunnerController());
    animator.SetTrigger("Jump");
    // No frame runs between setting and resetting, so the transition from any state has no chance
    // to use the trigger.
    animator.ResetTrigger("Jump");
    Step();
    EXPECT_TRUE(InState(animator, "Idle"));
}

TEST_F(AnimatorTest, LoopingExitTimeBelowOneWaitsForThatPointOfTheLoop) {
    Controller c = RunnerController();
    // Replaces the whole list, so the only way out of Idle needs both the condition and the exit
    // time.
    c.layers[0].transitions = {{.from = "Idle",
                                .to = "Run",
                                .conditions = {{"isRunning", AnimatorConditionMode::If, 0}},
                                .hasExitTime = true,
                                .exitTime = 0.75f}};
    auto& animator = Make(c);
    Advance(1.2f); // second pass of Idle, fraction 0.2
    // The total normalized time of 1.2 is already above 0.75. Comparing that total, not the
    // fraction within the pass, would leave Idle at once.
    animator.SetBool("isRunning", true);
    Advance(0.5f); // fraction 0.7: not yet
    EXPECT_TRUE(InState(animator, "Idle"));
    // Total time 1.8, fraction 0.8: the exit point of the second pass now lies behind.
    Advance(0.1f);
    EXPECT_TRUE(InState(animator, "Run"));
}

// One comparison of a parameter's default value with a threshold, and whether the transition must
// be taken.
struct ConditionCase {
    AnimatorConditionMode mode;
    float threshold;
    bool onFloat; // else on the int parameter
    bool expected;
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << (c.onFloat ? "float" : "int") << " mode " << static_cast<int>(c.mode) << " threshold "
        << c.threshold;
}

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// Greater and Less are strict: Speed 0.5 passes neither against 0.5. If and IfNot also work on a
// number, where a Pose of 2 counts as true.
TEST_P(AnimatorConditionTest, NumberConditionsCompareWithThreshold) {
    const ConditionCase c = GetParam();
    Controller controller = RunnerController();
    controller.layers[0].transitions = {
        {.from = "Idle", .to = "Run", .conditions = {{c.onFloat ? "Speed" : "Pose", c.mode, c.threshold}}}};
    auto& animator = Make(controller);
    Step();
    // The controller has a single transition with a single condition, so being in Run after one
    // frame means that the condition held.
    EXPECT_EQ(InState(animator, "Run"), c.expected);
}

// Speed defaults to 0.5, Pose to 2.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{AnimatorConditionMode::Greater, 0.4f, true, true},
                                           ConditionCase{AnimatorConditionMode::Greater, 0.5f, true, false},
                                           ConditionCase{AnimatorConditionMode::Less, 0.6f, true, true},
                                           ConditionCase{AnimatorConditionMode::Less, 0.5f, true, false},
                                           ConditionCase{AnimatorConditionMode::Equals, 2, false, true},
                                           ConditionCase{AnimatorConditionMode::Equals, 3, false, false},
                                           ConditionCase{AnimatorConditionMode::NotEqual, 3, false, true},
                                           ConditionCase{AnimatorConditionMode::NotEqual, 2, false, false},
                                           ConditionCase{AnimatorConditionMode::If, 0, false, true},
                                           ConditionCase{AnimatorConditionMode::IfNot, 0, false, false}));

TEST_F(AnimatorTest, PlaySwitchesAtOnceAtTheGivenNormalizedTime) {
    auto& animator = Make(RunnerController());
    animator.Play("Dynamic Idle", 0, 0.25f);
    // No frame runs between Play and this read, so the time is still exactly the 0.25 that was
    // passed in.
    const AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Dynamic Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
}

TEST_F(AnimatorTest, UnknownNamesAndLayersLogAndChangeNothing) {
    auto& animator = Make(RunnerController());
    animator.SetTrigger("Fly");
    animator.SetFloat("isRunning", 1); // a bool, not a float
    // Reading an unknown parameter answers zero and logs the same message as trying to set one.
    EXPECT_EQ(animator.GetInteger("Fly"), 0);
    animator.Play("Fly");
    animator.Play("Run", 3);
    EXPECT_TRUE(InState(animator, "Idle"));
    // Layer 1 does not exist, yet the call still returns an info; it does not match Idle, and the
    // bad index is logged.
    EXPECT_FALSE(animator.GetCurrentStateInfo(1).IsName("Idle"));

    // SetTrigger and GetInteger account for the two messages; Play reports its unknown state in
    // different words.
    EXPECT_EQ(Logs().Count("Animator on 'Model': Parameter 'Fly' does not exist."), 2);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning,
                                "Animator on 'Model': Parameter 'isRunning' is a Bool, not a Float."));
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Warning, "Animator on 'Model': Play: state 'Fly' could not be found"));
    EXPECT_EQ(Logs().Count("Animator on 'Model': invalid layer index 3"), 1);
    EXPECT_EQ(Logs().Count("Animator on 'Model': invalid layer index 1"), 1);
}

TEST_F(AnimatorTest, BadTransitionsAreIgnoredWithAWarning) {
    Controller c = RunnerController();
    // One fault each: a target state that does not exist, a transition with nothing to wait for,
    // and a condition on an unknown parameter.
    c.layers[0].transitions = {
        {.from = "Idle", .to = "Nowhere", .hasExitTime = true},
        {.from = "Idle", .to = "Run"},
        {.from = "Idle", .to = "Run", .conditions = {{"Ghost", AnimatorConditionMode::If}}}};
    auto& animator = Make(c);
    // Several frames give a transition that was wrongly kept the time to fire.
    Step(5);
    EXPECT_TRUE(InState(animator, "Idle"));
    EXPECT_TRUE(Logs().Contains(
        "Animator on 'Model': transition 'Idle' -> 'Nowhere' names a state that does not exist; ignored"));
    EXPECT_TRUE(Logs().Contains(
        "Animator on 'Model': transition 'Idle' -> 'Run' has neither conditions nor an exit time; ignored"));
    EXPECT_TRUE(Logs().Contains(
        "Animator on 'Model': transition 'Idle' -> 'Run' tests parameter 'Ghost', which does not exist"));
}

TEST_F(AnimatorTest, ReenablingReturnsToDefaultsUnlessStateIsKept) {
    auto& animator = Make(RunnerController());
    animator.SetBool("isRunning", true);
    Step();
    animator.GetSceneObject().SetActive(false);
    animator.Play("Dynamic Idle"); // e.g. a death pose played as the object goes back to its pool
    animator.GetSceneObject().SetActive(true);
    // Enabling resets state and parameters together: neither the pose played while inactive nor
    // the bool set earlier remains.
    EXPECT_TRUE(InState(animator, "Idle"));
    EXPECT_FALSE(animator.GetBool("isRunning"));

    animator.keepAnimatorStateOnDisable = true;
    animator.SetBool("isRunning", true);
    Step();
    // This time the component is switched off and on, not its object; with the flag set, Run must
    // survive.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_TRUE(InState(animator, "Run"));
}

TEST_F(AnimatorTest, ValuesSetBeforeTheFirstEnableAreKept) {
    auto& object = Create("Model");
    object.SetActive(false);
    auto& animator = object.AddComponent<Animator>(RunnerController());
    // Pose has a default of 2. The object has not been active with this animator yet, so its first
    // enabling must leave the 1 in place and not reset it like a later one.
    animator.SetInteger("Pose", 1);
    object.SetActive(true);
    EXPECT_EQ(animator.GetInteger("Pose"), 1);
}

TEST_F(AnimatorTest, ControllerLoadsFromSceneData) {
    // Swing stands first in the list, so starting in Idle shows that defaultState is read and not
    // just the order of the states.
    const char* text = R"({ "objects": [ { "name": "Model", "components": [
        { "type": "AnimTestEventLog" },
        { "type": "Animator", "speed": 1, "controller": {
            "parameters": [ { "name": "Attack", "type": "Trigger" } ],
            "layers": [ { "defaultState": "Idle",
                "states": [ { "name": "Swing", "length": 0.5,
                              "events": [ { "time": 0.3, "functionName": "OnCount", "intParameter": 4 } ] },
                            { "name": "Idle", "loop": true } ],
                "transitions": [
                    { "from": "Any State", "to": "Swing",
                      "conditions": [ { "parameter": "Attack", "mode": "If" } ] },
                    { "from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] } } ] } ] })";
    const auto data = SceneData::Parse(text, "animator.json");
    ASSERT_TRUE(data.has_value());
    SceneData::Load(*data, Scene());
    auto* animator = Scene().FindObjectOfType<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(InState(*animator, "Idle"));
    animator->SetTrigger("Attack");
    Step();
    EXPECT_TRUE(InState(*animator, "Swing"));
    // Covers both the event at 0.3 s and the end of Swing at 0.5 s, hence one count call and the
    // return to Idle.
    Advance(0.6f);
    EXPECT_TRUE(InState(*animator, "Idle"));
    EXPECT_EQ(Scene().FindObjectOfType<EventLog>()->calls, (std::vector<std::string>{"count 4"}));
    EXPECT_FALSE(Logs().HasErrors());
}

} // namespace
