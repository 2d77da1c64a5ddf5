/*
 * Checks the order in which the engine calls component and frame hooks, and how activity, parents
 * and destruction affect them. Recorder components write "id:hook" strings into one shared
 * journal; a test builds objects, runs frames with Step and compares the journal with the expected
 * list. Comparing whole lists also catches a hook that ran when it should not have. The fixture
 * empties the journal before each test, and tests clear it again midway so that a check sees only
 * the calls made since.
 */
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace gatecrash::platform;

namespace {

// Kept outside the components so that what OnDestroy writes can still be read once the component
// is gone.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string id = "r") : id(std::move(id)) {}
    void OnCreate() override { journal.push_back(id + ":create"); }
    void OnEnable() override { journal.push_back(id + ":enable"); }
    void OnStart() override { journal.push_back(id + ":start"); }
    void OnUpdate() override {
        journal.push_back(id + ":update");
        // The flag drops before the new component is added, so one request adds one component. The
        // new one starts with its own flag false, so it adds nothing further.
        if (spawnOnUpdate) {
            spawnOnUpdate = false;
            GetSceneObject().AddComponent<Recorder>(id + "+");
        }
    }
    void OnPhysicsStep() override { journal.push_back(id + ":physics"); }
    void OnAfterUpdate() override { journal.push_back(id + ":after"); }
    void OnDisable() override { journal.push_back(id + ":disable"); }
    void OnDestroy() override { journal.push_back(id + ":destroy"); }

    std::string id;
    bool spawnOnUpdate = false;
};

// Activates the given objects when it starts.
class Waker : public Component {
public:
    void OnStart() override {
        // Written before the objects wake, so create and enable entries that follow "w:start" are
        // seen to run inside SetActive, during this hook.
        journal.push_back("w:start");
        for (SceneObject* object : wake)
            object->SetActive(true);
    }
    std::vector<SceneObject*> wake;
};

class LifecycleTest : public gatecrash::testing::EngineFixture {
protected:
    LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, CreationThenStartThenUpdateInFrameOrder) {
    Create().AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    journal.clear();
    Step(1, 0.02f); // exactly one physics step
    // Start comes before the physics step, and the physics step before the update, even in a
    // component's first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:physics", "a:update", "a:after"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameStartsNextFrame) {
    auto& recorder = Create().AddComponent<Recorder>("a");
    // Uses up "a:start" so the next list holds only the frame under test. The three frames add up
    // to 0.003 s, too little for a physics step, hence no ":physics" entries below.
    Step(1, 0.001f);
    journal.clear();
    recorder.spawnOnUpdate = true;
    Step(1, 0.001f);
    // Create and enable run inside AddComponent, so they land between "a:update" and "a:after".
    // The new component then gets no start, update or after-update in the frame that made it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "a+:create", "a+:enable", "a:after"}));
    journal.clear();
    Step(1, 0.001f);
    // Hooks go by stage across components, not component by component: the pending start runs
    // before any update, then both updates, then both after-updates.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a+:start", "a:update", "a+:update", "a:after", "a+:after"}));
}

TEST_F(LifecycleTest, AComponentWokenByAStartStartsThenOnlyWhenCreatedAfterTheWaker) {
    auto& early = Create("early");
    // Deactivated before the component is added, so its create and enable hooks are held back
    // until the waker activates it.
    early.SetActive(false);
    early.AddComponent<Recorder>("e");
    auto& waker = Create("waker").AddComponent<Waker>();
    auto& late = Create("late");
    late.SetActive(false);
    late.AddComponent<Recorder>("l");
    // The list is read in OnStart, so it has to be filled before the first Step.
    waker.wake = {&early, &late};
    Step(1, 0.001f);
    // Both objects are created and enabled on the spot, but only "l", created after the waker,
    // still starts in this frame. "e" comes before the waker, so it waits, and gets no update
    // before its start.
    EXPECT_EQ(journal, (std::vector<std::string>{"w:start", "e:create", "e:enable", "l:create", "l:enable",
                                                 "l:start", "l:update", "l:after"}));
    journal.clear();
    Step(1, 0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"e:start", "e:update", "l:update", "e:after", "l:after"}));
}

TEST_F(LifecycleTest, CreationBatchRunsHooksInCreationOrderAfterSetup) {
    Scene().BeginCreationBatch();
    auto& first = Create("first");
    first.AddComponent<Recorder>("1");
    Create("second").AddComponent<Recorder>("2");
    first.AddComponent<Recorder>("3");
    EXPECT_TRUE(journal.empty());
    Scene().EndCreationBatch();
    // The order follows the components, not their objects: "3" sits on the first object but was
    // added last, so it comes after "2".
    EXPECT_EQ(journal, (std::vector<std::string>{"1:create", "1:enable", "2:create", "2:enable", "3:create",
                                                 "3:enable"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesOnFirstActivation) {
    auto& object = Create();
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    Step();
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    journal.clear();
    object.SetActive(false);
    // Deactivating disables the component without destroying it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto& parent = Create("parent");
    auto& child = Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    journal.clear();
    parent.SetActive(false);
    // The child's own flag stays set; only its state in the hierarchy changes, and that is enough
    // to disable its component.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsChildCountedUntilFrameEnd) {
    auto& parent = Create("parent");
    auto& child = Create("child", &parent.GetTransform());
    auto& recorder = child.AddComponent<Recorder>("c");
    // Refs turn false once their target is destroyed. The plain references to the child and its
    // recorder must not be used after the Step below, so the later checks go through these.
    Ref<SceneObject> childRef(child);
    Ref<Recorder> recorderRef(recorder);

    Destroy(child);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(childRef);
    Step();
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(journal.back(), "c:destroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    auto& object = Create();
    Ref<SceneObject> ref(object);
    Destroy(object, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.1 s reaches it.
    Advance(0.4f, 0.1f);
    EXPECT_TRUE(ref);
    Advance(0.1f, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisabledComponentIsSkipped) {
    auto& recorder = Create().AddComponent<Recorder>("a");
    recorder.SetEnabled(false);
    // Drops what was written up to the disabling, so an empty journal after the frame means that
    // not even the first start ran.
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty());
}

// Whether a component runs and is found follows its object's activity however that changes: the object's own
// flag, a parent's, moving under an inactive parent and out again, and components added while inactive.
TEST_F(LifecycleTest, UpdatesAndLookupsFollowActivityThroughParentsAndReparenting) {
    auto& parent = Create("parent");
    auto& hidden = Create("hidden");
    hidden.SetActive(false);
    auto& child = Create("child", &parent.GetTransform());
    auto& recorder = child.AddComponent<Recorder>("c");
    Step();
    // Runs one frame and checks that the update, the type lookup and the component's own state
    // agree, then returns that shared answer. It matches "c:update" exactly, so entries of the
    // second recorder added below don't count. With both active, the lookup must still return the
    // earlier one.
    const auto runs = [&] {
        journal.clear();
        Step();
        const bool updated = std::find(journal.begin(), journal.end(), "c:update") != journal.end();
        const bool found = Scene().FindObjectOfType<Recorder>() == &recorder;
        EXPECT_EQ(updated, found);
        EXPECT_EQ(updated, recorder.IsActiveAndEnabled());
        return updated;
    };
    EXPECT_TRUE(runs());
    parent.SetActive(false);
    EXPECT_FALSE(runs());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(runs());
    child.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(runs());
    // Activating the new parent is enough to bring the child back; nothing is called on the child
    // itself.
    hidden.SetActive(true);
    EXPECT_TRUE(runs());
    child.SetActive(false);
    auto& late = child.AddComponent<Recorder>("late");
    EXPECT_FALSE(late.IsActiveAndEnabled());
    child.SetActive(true);
    EXPECT_TRUE(late.IsActiveAndEnabled());
    EXPECT_TRUE(runs());
}

TEST_F(LifecycleTest, EmptyRefAndBadIndexThrowInsteadOfCrashing) {
    Ref<Recorder> empty;
    EXPECT_FALSE(empty);
    // The throw comes from going through the empty Ref, before OnUpdate is entered.
    EXPECT_THROW(empty->OnUpdate(), std::logic_error);
    EXPECT_THROW(Create().GetTransform().GetChild(0), std::out_of_range);
    auto& a = Create("a");
    auto& b = Create("b", &a.GetTransform());
    // "b" is already a child of "a", so this would close a loop in the hierarchy.
    EXPECT_THROW(a.GetTransform().SetParent(&b.GetTransform()), std::invalid_argument);
}

TEST_F(LifecycleTest, FrameHooksRunByPhaseAndChangesMadeWhileRunningWaitForTheNextFrame) {
    // The inner lambda holds its own copy of the text, because it outlives the call that made it.
    auto mark = [](std::string text) { return [text] { journal.push_back(text); }; };
    // Declared ahead of the first hook, which captures it by reference and reads it only when a
    // frame runs. By then it holds the id assigned below; a copy would still be 0.
    gatecrash::platform::Engine::HookId second = 0;
    bool first = true;
    Engine().AddHook(FramePhase::Input, [&] {
        journal.push_back("input1");
        if (!first) return;
        first = false;
        Engine().RemoveHook(second);
        Engine().AddHook(FramePhase::Input, mark("input3"));
    });
    second = Engine().AddHook(FramePhase::Input, mark("input2"));
    const auto commit = Engine().AddHook(FramePhase::Commit, mark("commit"));
    // Added after the commit hook but run before it: the phase decides, not the order of adding.
    Engine().AddHook(FramePhase::Tweens, mark("tweens"));

    Step();
    // "input2" still runs in the frame that removes it, and "input3" stays out until the next one.
    EXPECT_EQ(journal, (std::vector<std::string>{"input1", "input2", "tweens", "commit"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"input1", "input3", "tweens", "commit"}));
    journal.clear();
    Engine().RemoveHook(commit);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"input1", "input3", "tweens"}));
}

TEST_F(LifecycleTest, FindByTypeAndPath) {
    auto& root = Create("hud");
    auto& label = Create("levelText", &root.GetTransform());
    label.AddComponent<Recorder>("x");
    EXPECT_EQ(Scene().Find("hud/levelText"), &label);
    EXPECT_EQ(Scene().FindObjectOfType<Recorder>(), label.GetComponent<Recorder>());
    root.SetActive(false);
    EXPECT_EQ(Scene().FindObjectOfType<Recorder>(), nullptr);
    // Passing true lets the lookup include components on inactive objects.
    EXPECT_NE(Scene().FindObjectOfType<Recorder>(true), nullptr);
}

} // namespace
