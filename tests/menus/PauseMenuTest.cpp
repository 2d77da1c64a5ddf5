/*
 * Runs the shipped game and pauses it by key, by button and by loss of focus, then leaves the
 * pause by resuming, by restarting or through the settings. A pause is judged by its effects: game
 * time and the runner stand still while frames go on. Scene loads are counted to tell a resumed
 * run from a reloaded one, and the stored preferences are compared around a restart.
 */
#include "flow/PauseMenu.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/device/AppFocus.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "support/ComfortsFixture.h"

namespace {

using namespace gatecrash;
using platform::KeyCode;
using platform::Time;

// Everything the store holds on disk, read through a second connection.
platform::PrefsValues StoredOnDisk() {
    // Writes pending values out first, since the second connection sees just what has reached the
    // file.
    platform::Prefs::Save();
    platform::PrefsValues values;
    std::string failure;
    platform::PrefsDatabase::Open(platform::Application::PrefsFile(), values, failure);
    return values;
}

class PauseMenuTest : public gatecrash::testing::ComfortsFixture {
protected:
    PauseMenuTest() : ComfortsFixture("gatecrash-pause") {}
    ~PauseMenuTest() override {
        // The handler captures this, so it has to be gone before the fixture is. A test may have
        // dropped the runtime already, hence the check.
        if (runtime) runtime->Scenes().sceneLoaded.Unsubscribe(loadsToken);
    }

    // Records scene indices from this call on. Call it after StartGame, or the loads of the
    // start-up are counted as well.
    void CountLoads() {
        loadsToken = runtime->Scenes().sceneLoaded.Subscribe([this](int index) { loads.push_back(index); });
    }

    // Looks the menu up on every call because a restart reloads the scene, and a reference kept
    // from before would point to a destroyed object.
    PauseMenu& Menu() const {
        return *runtime->GetEngine().GetScene().Find("ComfortsCanvas")->GetComponent<PauseMenu>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    std::vector<int> loads;
    platform::Event<int>::Token loadsToken = 0;
};

TEST_F(PauseMenuTest, EscapeStopsGameTimeAndResumeContinuesTheSameRun) {
    StartGame(true);
    EXPECT_FALSE(Active("ComfortsCanvas/SafeArea/PauseButton")); // nothing to pause before the level starts
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(Menu().IsPaused());

    TapToPlay();
    Frames(30);
    ASSERT_TRUE(GameManager::inst()->isPlaying);
    EXPECT_TRUE(Active("ComfortsCanvas/SafeArea/PauseButton"));
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(Menu().IsPaused());
    EXPECT_TRUE(Active("ComfortsCanvas/PauseMenu"));
    EXPECT_FALSE(Active("ComfortsCanvas/SafeArea/PauseButton"));

    // Both values are taken after the pause has set in. They are compared exactly, not within a
    // tolerance, because 120 paused frames must add nothing at all.
    const double gameTime = Time::Elapsed();
    const platform::Vector3 where = RunnerAt();
    Frames(120);
    EXPECT_EQ(Time::Elapsed(), gameTime);
    EXPECT_EQ(RunnerAt(), where);

    CountLoads();
    Click("ComfortsCanvas/PauseMenu/resume");
    EXPECT_FALSE(Menu().IsPaused());
    EXPECT_FALSE(Active("ComfortsCanvas/PauseMenu"));
    Frames(30);
    EXPECT_TRUE(loads.empty()); // the same run, not a reload
    EXPECT_TRUE(GameManager::inst()->isPlaying);
    EXPECT_GT(Time::Elapsed(), gameTime);
    // Time moving on is not enough; the runner must also have advanced along z from the spot where
    // it was paused.
    EXPECT_GT(RunnerAt().z, where.z);
}

TEST_F(PauseMenuTest, ThePauseButtonAndLosingFocusPauseAndEscapeStepsBackThroughTheSettings) {
    StartGame(true);
    TapToPlay();
    Frames(10);
    Click("ComfortsCanvas/SafeArea/PauseButton");
    ASSERT_TRUE(Menu().IsPaused());
    Click("ComfortsCanvas/PauseMenu/settings");
    EXPECT_TRUE(Active("ComfortsCanvas/Settings"));
    EXPECT_FALSE(Active("ComfortsCanvas/PauseMenu"));
    // Escape goes back one level at a time: settings to pause menu, then pause menu to the run.
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(Active("ComfortsCanvas/PauseMenu"));
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(Menu().IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    platform::AppFocus::Report(false);
    EXPECT_TRUE(Menu().IsPaused());
    platform::AppFocus::Report(true);
    EXPECT_TRUE(Menu().IsPaused()); // the player resumes, not the window
}

TEST_F(PauseMenuTest, RestartReloadsTheSameLevelWithoutCommittingAnything) {
    StartGame(false);
    TapToPlay();
    Frames(60);
    const int level = LevelManager::Level();
    // Taken before the restart, after 60 frames of play, so that anything the abandoned run wrote
    // would show up in the comparison at the end.
    const platform::PrefsValues before = StoredOnDisk();
    CountLoads();

    PressKey(KeyCode::Escape);
    Click("ComfortsCanvas/PauseMenu/restart");
    Frames(2);
    // Exactly one load, of scene index 1: a second reload or a detour through another scene would
    // lengthen the list.
    ASSERT_EQ(loads, std::vector<int>{1});
    EXPECT_FALSE(GameManager::inst()->isPlaying);
    EXPECT_TRUE(Active("PlayingCanvas/MainMenu"));
    EXPECT_EQ(LevelManager::Level(), level);
    // The pause had stopped game time, so the restart has to restore the scale or the new run
    // would stand still.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Menu().IsPaused());
    EXPECT_EQ(StoredOnDisk(), before);
}

TEST_F(PauseMenuTest, TheOutcomeScreensCannotBePaused) {
    StartGame(true);
    TapToPlay();
    LevelManager::inst()->OnLevelFinished();
    Frames(2);
    EXPECT_FALSE(Active("ComfortsCanvas/SafeArea/PauseButton"));
    PressKey(KeyCode::Escape);
    // Tries the second way into a pause as well, since hiding the button blocks neither the key
    // nor the focus change.
    platform::AppFocus::Report(false);
    EXPECT_FALSE(Menu().IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

} // namespace
