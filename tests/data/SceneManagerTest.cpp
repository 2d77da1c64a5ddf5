/*
 * Runs a scene manager against a small content folder and checks when a requested scene becomes
 * current, what survives the change and what a failed request leaves behind. A test asks for a
 * scene, steps the engine, then reads the active index, the objects and the creation log. A
 * synchronous request takes effect at the end of the next stepped frame, an asynchronous one a
 * frame later. The creation log and the survivor pointer are shared static state, so the fixture
 * resets them for each test.
 */
#include "DataTestComponents.h"

#include "platform/assets/AsyncOperation.h"
#include "platform/scene/SceneManager.h"
#include "support/DataFixture.h"

namespace gatecrash::testing {
namespace {
using namespace platform;

const std::filesystem::path CONTENT = std::filesystem::path(GATECRASH_TEST_DATA_DIR) / "fixtures" / "content";
// These indices must match the order of the names in the fixture's build list, which the first
// test pins down. The last two stand for scenes that are listed but cannot be loaded.
constexpr int BOOT = 0;
constexpr int LEVEL = 1;
constexpr int BROKEN = 2;
constexpr int MISSING = 3;

class SceneManagerTest : public DataFixture {
protected:
    // The base class and `scenes` are initialised before this body runs, so the reset comes after
    // the manager is installed and before a test can load anything.
    SceneManagerTest() : DataFixture(CONTENT) { ResetDataTestState(); }

    SceneManager& scenes = InstallScenes();
};

TEST_F(SceneManagerTest, TheBuildListNamesTheScenesInOrder) {
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 4);
    EXPECT_EQ(scenes.SceneNames(), (std::vector<std::string>{"Boot", "Level", "Broken", "Missing"}));
    // -1 means that no scene of the build list has been entered yet.
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), -1);
    EXPECT_EQ(&SceneManager::Get(), &scenes);
}

TEST_F(SceneManagerTest, ALoadHappensAtTheEndOfTheFrameAndAnnouncesItself) {
    std::vector<int> loaded;
    // The five log entries are the components of `Level`. Checking the size inside the handler
    // proves the order, since a check after the step could not tell which came first.
    scenes.sceneLoaded += [&](int index) {
        loaded.push_back(index);
        EXPECT_EQ(CreationLog().size(), 5u) << "announced after the creation hooks";
    };
    Create("Old");
    // Lets a second pass before the load, so that the zero expected from the level clock below
    // shows a reset and not just a fresh engine.
    Advance(1.0f);
    scenes.LoadScene(LEVEL);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), -1);
    EXPECT_NE(Scene().Find("Old"), nullptr);

    Step();
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), LEVEL);
    EXPECT_EQ(scenes.ActiveSceneName(), "Level");
    EXPECT_EQ(loaded, std::vector<int>{LEVEL});
    EXPECT_EQ(Scene().Find("Old"), nullptr);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.0, 1e-9);
}

TEST_F(SceneManagerTest, ManagersAreCreatedInFileOrderAndSeeTheOnesBefore) {
    scenes.LoadScene(LEVEL);
    Step();
    EXPECT_EQ(CreationLog(), (std::vector<std::string>{"FirstManager", "SecondManager", "ThirdManager",
                                                       "LevelCounter", "Inner"}));
    auto* second = Scene().FindObjectOfType<DataTestSecondManager>();
    auto* third = Scene().FindObjectOfType<DataTestThirdManager>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(second->sawFirst, Scene().FindObjectOfType<DataTestFirstManager>());
    // Without this, the comparison above would also hold if both pointers were null.
    EXPECT_NE(second->sawFirst, nullptr);
    EXPECT_EQ(third->sawFirst, second->sawFirst);
    EXPECT_EQ(third->sawSecond, second);
}

TEST_F(SceneManagerTest, ReloadingResetsEveryComponentWhileASurvivorKeepsItsState) {
    scenes.LoadScene(BOOT);
    Step();
    DataTestSurvivor* survivor = DataTestSurvivor::inst;
    ASSERT_NE(survivor, nullptr);
    scenes.LoadScene(LEVEL);
    Step();
    auto* counter = Scene().Find("LevelCounter")->GetComponent<DataTestCounter>();
    // A handle, since the fresh copy may be allocated where the old one was.
    const platform::Ref<DataTestCounter> old(counter);
    // Moves the value away from the 5 that the scene data gives, so that the reloaded copy can be
    // told from the old one.
    counter->value = 50;
    Step(10);
    // Taken before the reload. The step that reloads still updates the survivor once, hence the `+
    // 1` below, while the fresh counter appears only at the end of that frame and has no updates
    // yet.
    int survivorUpdates = survivor->updates;
    EXPECT_GE(survivorUpdates, 10);

    scenes.LoadScene(scenes.ActiveSceneBuildIndex());
    Step();
    auto* fresh = Scene().Find("LevelCounter")->GetComponent<DataTestCounter>();
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh->value, 5);
    EXPECT_EQ(Scene().Find("LevelCounter/Inner")->GetComponent<DataTestCounter>()->value, 6);
    EXPECT_EQ(fresh->updates, 0);
    EXPECT_EQ(DataTestSurvivor::inst, survivor);
    EXPECT_EQ(survivor->updates, survivorUpdates + 1);

    // Entering the start-up scene again: its second survivor removes itself.
    scenes.LoadScene(BOOT);
    // The load ends the first step, so the second is the first whole frame with the new objects in
    // place.
    Step(2);
    EXPECT_EQ(Scene().FindObjectsOfType<DataTestSurvivor>().size(), 1u);
    EXPECT_EQ(DataTestSurvivor::inst, survivor);
}

TEST_F(SceneManagerTest, AnAsynchronousLoadCompletesOnALaterFrame) {
    auto operation = scenes.LoadSceneAsync(LEVEL);
    EXPECT_FALSE(operation->IsDone());
    Step();
    EXPECT_FALSE(operation->IsDone());
    // After one frame the operation waits at 0.9 and the old scene is still the active one.
    // Progress reaches 1 in the same frame as the scene switch.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), -1);
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), LEVEL);
}

TEST_F(SceneManagerTest, ABadOrMissingSceneKeepsTheCurrentOne) {
    scenes.LoadScene(BOOT);
    Step();
    std::size_t objects = Scene().ObjectCount();
    // Forgets what creating `Boot` logged, so that an entry found later could only come from a
    // scene that failed to load.
    CreationLog().clear();
    for (int index : {BROKEN, MISSING}) {
        SCOPED_TRACE(index);
        LogCapture logs;
        scenes.LoadScene(index);
        Step();
        EXPECT_EQ(scenes.ActiveSceneBuildIndex(), BOOT);
        EXPECT_EQ(Scene().ObjectCount(), objects);
        EXPECT_TRUE(CreationLog().empty());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene '" + scenes.SceneNames()[index] +
                                                       "' was not loaded; the current scene stays"));
    }
    auto operation = scenes.LoadSceneAsync(BROKEN);
    Step(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Succeeded());
}

TEST_F(SceneManagerTest, AnIndexOutsideTheBuildListIsAnErrorAndLoadsNothing) {
    // The valid indices are 0 to 3, so these are the nearest values outside on either side. The
    // asynchronous request is already done, and failed, without a step.
    for (int index : {-1, 4}) {
        scenes.LoadScene(index);
        auto operation = scenes.LoadSceneAsync(index);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_FALSE(operation->Succeeded());
    }
    Step();
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), -1);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "Cannot load scene 4: the build list has 4 scenes"));
}

TEST_F(SceneManagerTest, ALoadAskedForWhileASceneIsCreatedWaitsForTheNextFrame) {
    // A start-up scene that loads the next scene from its creation hook, as the game's bootstrap does.
    int loads = 0;
    scenes.sceneLoaded += [&](int index) {
        ++loads;
        // The active index is already 0 when the event fires, so this asks for scene 1. The
        // condition keeps the load of `Level` from asking for scene 2 in turn.
        if (index == BOOT) scenes.LoadScene(scenes.ActiveSceneBuildIndex() + 1);
    };
    scenes.LoadScene(BOOT);
    Step();
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), BOOT);
    EXPECT_EQ(loads, 1);
    Step();
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), LEVEL);
    EXPECT_NE(DataTestSurvivor::inst, nullptr);
}

TEST_F(SceneManagerTest, ALaterRequestReplacesAPendingAsynchronousOne) {
    auto replaced = scenes.LoadSceneAsync(BOOT);
    scenes.LoadScene(LEVEL);
    // The replaced operation ends at once, as failed, so code waiting on it does not wait forever.
    EXPECT_TRUE(replaced->IsDone());
    EXPECT_FALSE(replaced->Succeeded());
    // Two frames are as long as an asynchronous load takes, so the replaced one would show up here
    // if it were still pending.
    Step(2);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), LEVEL);
}

// Leaves out the installed manager, because the test below builds its own after preparing the
// build list.
class SceneManagerBuildListTest : public DataFixture {};

TEST_F(SceneManagerBuildListTest, AMissingOrBadBuildListGivesNoScenesAndAnError) {
    // The missing file has to come first, since the file written in the second round stays in the
    // folder. There, one entry that is not a string discards the whole list, including the valid
    // "A".
    for (const std::string& text : {std::string(), std::string(R"({ "scenes": ["A", 3] })")}) {
        SCOPED_TRACE(text);
        if (!text.empty()) WriteContent("build.json", text);
        LogCapture logs;
        SceneManager manager(Engine(), ContentPath());
        EXPECT_EQ(manager.SceneCountInBuildSettings(), 0);
        EXPECT_TRUE(logs.HasErrors());
    }
}

} // namespace
} // namespace gatecrash::testing
