/*
 * Checks the remaining MyTools helpers: angles, clamping, sorting, text lines, routines, waits, a
 * background timer, reachability and index parsing. The pure functions are called directly.
 * Routines are started on a component made by Tools() and driven by Step or Advance, so the order
 * is start, advance, then compare. Several helpers work on state outside the test, such as the
 * time scale and isSlowMotion, which the fixture puts back when a test ends.
 */
#include "toolkit/MyTools.h"
#include "platform/system/Application.h"
#include "support/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

class MyToolsTest : public gatecrash::testing::EngineFixture {
protected:
    // Also runs when an assertion ends a test early, so that a slow motion cut short does not
    // block or slow the tests after it.
    ~MyToolsTest() override {
        Time::SetTimeScale(1);
        MyTools::isSlowMotion = false;
        Application::ResetForTests();
    }
    // Creates a new object on each call, so tests that need the same component keep the reference.
    MyTools& Tools() { return Create("Tools").AddComponent<MyTools>(); }
};

TEST_F(MyToolsTest, AnglesWrapUnwrapAndRound) {
    struct Case {
        float in, wrap, unwrap, round;
    };
    // Wrap drops whole turns and folds values above 180 but leaves -190 alone. Unwrap changes only
    // the negative inputs, so 370 stays and -360 becomes 360. Round ends between -180 and 180 from
    // either side: 190 gives -170 and -190 gives 170.
    const Case cases[] = {
        {190, -170, 190, -170}, {-190, -190, 170, 170}, {-90, -90, 270, -90}, {370, 10, 370, 10},
        {180, 180, 180, 180},   {-360, 0, 360, 0},      {540, 180, 540, 180}, {-540, -180, 180, -180},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MyTools::WrapAngle(c.in), c.wrap) << c.in;
        EXPECT_FLOAT_EQ(MyTools::UnwrapAngle(c.in), c.unwrap) << c.in;
        EXPECT_FLOAT_EQ(MyTools::RoundAngle(c.in), c.round) << c.in;
    }
}

TEST_F(MyToolsTest, SetMaxValueAndClampVector3DifferOnlyWhenMinExceedsMax) {
    // On z the minimum of 5 lies above the maximum of 2: SetMaxValue lets the minimum win,
    // ClampVector3 the maximum.
    const Vector3 min(0, 0, 5), max(1, 1, 2);
    const Vector3 value(-1, 0.5f, 1);
    EXPECT_EQ(MyTools::SetMaxValue(value, min, max), Vector3(0, 0.5f, 5));
    EXPECT_EQ(MyTools::ClampVector3(value, min, max), Vector3(0, 0.5f, 2));
    EXPECT_EQ(MyTools::SetMaxValue(Vector3(3, -3, 0), Vector3(-1, -1, -1), Vector3(1, 1, 1)),
              Vector3(1, -1, 0));
}

TEST_F(MyToolsTest, QuicksortSortsTheGivenRangeByKeyOnly) {
    struct Item {
        int key;
        char tag;
    };
    std::vector<Item> items = {{9, 'a'}, {5, 'b'}, {7, 'c'}, {1, 'd'}, {5, 'e'}, {3, 'f'}, {0, 'g'}};
    const auto key = [](const Item& i) { return i.key; };
    // Both bounds are included. The 9 in front and the 0 behind would move if the sort left its
    // range, and the two items with key 5 may end in either order.
    MyTools::Quicksort(items, 1, 5, key);
    std::vector<int> keys;
    for (const Item& i : items)
        keys.push_back(i.key);
    EXPECT_EQ(keys, (std::vector<int>{9, 1, 3, 5, 5, 7, 0}));

    std::vector<int> numbers = {4, -2, 8, 8, 0, 3, -7, 1};
    MyToolsExtensions::Quicksort(numbers, 0, 7, [](int n) { return n; });
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // The last index of eight numbers is 7, so 8 must throw.
    EXPECT_THROW(MyToolsExtensions::Quicksort(numbers, 0, 8, [](int n) { return n; }), std::out_of_range);
}

TEST_F(MyToolsTest, TextLinesDropCarriageReturnsAndKeepEmptyLines) {
    // A line break at the end opens one more, empty line, and an empty text still counts as one
    // line.
    EXPECT_EQ(MyToolsExtensions::ToLines("one\r\ntwo\r\n\r\nfour\n"),
              (std::vector<std::string>{"one", "two", "", "four", ""}));
    EXPECT_EQ(MyToolsExtensions::ToLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(MyToolsExtensions::GetLine("a\nb\nc", 1), "b");
    // An index past the end answers with the last line, while a negative one throws.
    EXPECT_EQ(MyToolsExtensions::GetLine("a\nb\nc", 10), "c");
    EXPECT_THROW(MyToolsExtensions::GetLine("a", -1), std::out_of_range);
}

TEST_F(MyToolsTest, DeleteChildrenDestroysAtTheEndOfTheFrame) {
    SceneObject& parent = Create("Parent");
    Create("A", &parent.GetTransform());
    Create("B", &parent.GetTransform());
    MyToolsExtensions::DeleteChildren(parent.GetTransform());
    // Destruction is deferred, so both children are still counted until the frame ends.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    Step();
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

TEST_F(MyToolsTest, SlowMotionSlowsForRealSecondsAndOnlyOnceAtATime) {
    MyTools& tools = Tools();
    Time::SetFixedDeltaTime(0.02f);
    // The routine runs up to its first wait as it is started, so the new scale can be read without
    // a step. The fixed step shrinks with it, 0.02 * 0.5 = 0.01.
    tools.StartRoutine(MyTools::SlowMotion(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);

    // A second slow motion ends without effect while isSlowMotion is set, so it neither changes
    // the scale nor extends the time.
    tools.StartRoutine(MyTools::SlowMotion(0.1f, 5.0f));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);

    Advance(0.9f);
    EXPECT_TRUE(MyTools::isSlowMotion);
    // 1.1 real seconds have passed but only 0.55 scaled ones, so the length of 1 must be counted
    // in real time.
    Advance(0.2f);
    EXPECT_FALSE(MyTools::isSlowMotion);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(MyToolsTest, SmoothSlowMotionClimbsBackAtOneOverLengthPerSecond) {
    MyTools& tools = Tools();
    tools.StartRoutine(MyTools::SlowMotion(0.5f, 2.0f, true, true));
    Advance(0.5f, 0.01f);
    // The scale climbs by 1 / 2 per second: 0.5 + 0.5 * 0.5 = 0.75. It reaches 1 after one second.
    EXPECT_NEAR(Time::TimeScale(), 0.75f, 0.02f);
    // The fixed step does not climb along; it returns to 0.02 when the routine ends.
    EXPECT_NEAR(Time::FixedDeltaTime(), 0.01f, 1e-6f);
    Advance(1.1f, 0.01f);
    EXPECT_FALSE(MyTools::isSlowMotion);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(MyToolsTest, ShakeTransformMovesOnlyAlongTheAxisAndRestores) {
    MyTools& tools = Tools();
    SceneObject& target = Create("Target");
    target.GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    tools.StartRoutine(tools.ShakeTransform(target.GetTransform(), Vector3(1, 0, 0), 0.2f, 0.5f));
    for (int i = 0; i < 5; ++i) {
        // Read before stepping, so the offset applied at the start is checked as well.
        const Vector3 p = target.GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_FLOAT_EQ(p.z, 3);
        EXPECT_LE(std::abs(p.x - 1), 0.5f);
        Step();
    }
    // Outlasts the shake; the starting position must then be back exactly, with no offset left
    // over.
    Step(20);
    EXPECT_EQ(target.GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(MyToolsTest, WaitStepsAreSharedByLength) {
    // The dictionary outlives a single test and may already hold these lengths, so its growth is
    // only bounded, not fixed.
    const auto before = MyTools::WaitDictionary.size();
    const WaitForSeconds& half = MyTools::WaitForSeconds(0.5f);
    EXPECT_EQ(&half, &MyTools::WaitForSeconds(0.5f));
    EXPECT_FLOAT_EQ(half.seconds, 0.5f);
    EXPECT_NE(&half, &MyTools::WaitForSeconds(0.25f));
    EXPECT_LE(MyTools::WaitDictionary.size(), before + 2);
    EXPECT_TRUE(MyTools::WaitDictionary.count(0.25f));
}

TEST_F(MyToolsTest, WaitCallsItsActionAfterScaledSeconds) {
    MyTools& tools = Tools();
    int calls = 0;
    Time::SetTimeScale(0.5f);
    tools.StartRoutine(MyTools::Wait(1, [&] { ++calls; }));
    // At half speed 1.9 real seconds are 0.95 scaled ones, just short of 1; another 0.2 brings
    // them to 1.05.
    Advance(1.9f);
    EXPECT_EQ(calls, 0);
    Advance(0.2f);
    EXPECT_EQ(calls, 1);

    // A null action must be skipped, and the routine still has to finish.
    const RoutineHandle silent = tools.StartRoutine(MyTools::Wait(1, nullptr));
    Advance(2.1f);
    EXPECT_FALSE(Engine().Routines().IsRunning(silent));
}

TEST_F(MyToolsTest, DelayedActivationAndToggle) {
    MyTools& tools = Tools();
    SceneObject& panel = Create("Panel");
    tools.StartRoutine(MyTools::SetSceneObjectActiveAfter(panel, false, 0.5f));
    Advance(0.4f);
    EXPECT_TRUE(panel.ActiveSelf());
    Advance(0.2f);
    EXPECT_FALSE(panel.ActiveSelf());

    // The member form and the static form both flip the object's own active flag.
    tools._SceneObjectActiveToggle(&panel);
    EXPECT_TRUE(panel.ActiveSelf());
    MyTools::SceneObjectActiveToggle(&panel);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(MyToolsTest, BackgroundTimerCallsBackOnAWorkerThread) {
    std::atomic<bool> fired = false;
    std::atomic<std::thread::id> worker;
    MyTools::WaitForSeconds(0.02f, [&] {
        // Stored before `fired`, so once the test thread sees `fired` the id is there to read.
        worker = std::this_thread::get_id();
        fired = true;
    });
    MyTools::WaitForMilliseconds(1, nullptr);
    // Bounds the wait, so a timer that stays silent fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fired && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(fired);
    EXPECT_NE(worker.load(), std::this_thread::get_id());
}

TEST_F(MyToolsTest, CheckInternetIsFalseOnlyWhenNotReachable) {
    for (const auto& [reachability, expected] :
         {std::pair{NetworkReachability::NotReachable, false},
          std::pair{NetworkReachability::ReachableViaCarrier, true},
          std::pair{NetworkReachability::ReachableViaLocalArea, true}}) {
        // The probe keeps its own copy of the value instead of referring to the loop's binding.
        Application::SetReachabilityProbe([r = reachability] { return r; });
        EXPECT_EQ(MyTools::CheckInternet(), expected);
        EXPECT_EQ(MyTools::CheckInternet(false), expected);
    }
}

TEST_F(MyToolsTest, SceneIndexTextMustBeADecimalInteger) {
    // Spaces around the number and a plus sign are accepted, but the rest of the text must be
    // digits: "2x" is refused, not read as 2.
    EXPECT_EQ(MyTools::ParseSceneIndex("12"), 12);
    EXPECT_EQ(MyTools::ParseSceneIndex(" +3 "), 3);
    for (const char* bad : {"", "abc", "1.5", "2x", "0x10", " "})
        EXPECT_THROW(MyTools::ParseSceneIndex(bad), std::invalid_argument) << bad;
    // A number too large for an int throws a different type than text that is no number.
    EXPECT_THROW(MyTools::ParseSceneIndex("99999999999"), std::out_of_range);
}

} // namespace
