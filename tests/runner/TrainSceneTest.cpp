#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/Wagon.h"
#include "platform/ui/Text.h"
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"
#include "player/SimplePlayer.h"
#include "support/RoadAppFixture.h"
#include "support/ShippedGameFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

using platform::SceneObject;

constexpr int TRAIN_SCENE = 2;

// The runner-train kit example is no part of the campaign: it is played from a copy of the shipped content
// with the example scene added after the game scene.
std::filesystem::path TrainExampleContent(const std::filesystem::path& at) {
    std::filesystem::copy(GATECRASH_CONTENT_DIR, at, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(std::filesystem::path(GATECRASH_TESTS_DIR) / "runner/TrainScene.json",
                               at / "scenes/Train.json");
    std::ofstream(at / "build.json") << R"({ "scenes": ["Bootstrap", "Game", "Train"] })";
    return at;
}
// The first tap starts the run; the second jumps the train over the hurdle at z 18; the hold from 5.45 s
// slides it under the bar at z 25, and the release at 6.9 s, past the bar, jumps it back up.
constexpr const char* WINNING_SCRIPT = "0.5 tap 640 360\n4.68 tap 640 360\n5.45 down 640 360\n6.9 up\n";

// The shipped runner-train scene, loaded on its own with real physics and a scripted pointer.
class TrainSceneTest : public ShippedGameFixture {
protected:
    TrainSceneTest() : ShippedGameFixture("gatecrash-train") { content = TrainExampleContent(data / "content"); }
    ~TrainSceneTest() override { PlayerEngine::isClicking = false; }

    void Start(const char* script) {
        MakeRuntime(script, true);
        runtime->Scenes().LoadScene(TRAIN_SCENE);
        Frame();
        ASSERT_EQ(runtime->Scenes().ActiveSceneName(), "Train");
        ASSERT_NE(PlayersManager::inst(), nullptr);
        engine = PlayersManager::inst()->playerEngine.Get();
        ASSERT_NE(engine, nullptr);
    }
    // Runs until the engine has passed road position z (at most 15 s of play).
    void RunPast(float z) {
        while (EngineZ() <= z && runtime->GetEngine().GetTime().unscaledTime < 15.0f)
            Frame();
    }
    float EngineZ() const { return engine->GetTransform().Position().z; }

    SimplePlayer* Runner(const std::string& wagonPath) const {
        SceneObject* body = runtime->GetEngine().GetScene().Find(wagonPath + "/Body");
        return body ? body->GetComponent<SimplePlayer>() : nullptr;
    }
    std::vector<SimplePlayer*> Players() const {
        std::vector<SimplePlayer*> out;
        for (const auto& player : engine->players)
            out.push_back(player.Get());
        return out;
    }
    std::string Count() const { return engine->countText ? engine->countText->text : ""; }

    PlayerEngine* engine = nullptr;
};

TEST_F(TrainSceneTest, TheTrainTakesTheGatesClearsTheObstaclesPicksUpTheFreeRunnerAndWins) {
    ASSERT_NO_FATAL_FAILURE(Start(WINNING_SCRIPT));
    const std::vector<SimplePlayer*> wired{Runner("Train/Wagons/Runner0"), Runner("Train/Wagons/Runner1"),
                                           Runner("Train/Wagons/Runner2")};
    EXPECT_EQ(Players(), wired);
    EXPECT_EQ(engine->firstPlayer.Get(), wired[0]);
    EXPECT_TRUE(wired[0]->isFirstPlayer);
    EXPECT_EQ(engine->_wagon->Back(), wired[0]->wagon.Get());
    EXPECT_EQ(Count(), "3");
    RunUntil(0.4f);
    EXPECT_FALSE(engine->splineFollower->follow) << "the train waits for the tap";
    EXPECT_NEAR(EngineZ(), 0.0f, 1e-3f);

    RunUntil(1.0f);
    EXPECT_TRUE(GameManager::inst()->isPlaying);
    EXPECT_TRUE(engine->splineFollower->follow);
    EXPECT_GT(EngineZ(), 1.0f);

    RunPast(9.0f); // the +2 gate at z 8
    EXPECT_EQ(Players().size(), 5u);
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(engine->_wagon->LastWagon(), Players().back()->wagon.Get())
        << "spawned runners ride at the back";

    RunPast(15.0f); // the -1 gate at z 14
    EXPECT_EQ(Players().size(), 4u);

    RunPast(20.0f); // the hurdle at z 18, jumped
    EXPECT_EQ(Players().size(), 4u) << "no runner touched the hurdle";
    RunPast(30.0f); // the bar at z 25, slid under
    EXPECT_EQ(Players().size(), 4u) << "no runner touched the bar";

    SimplePlayer* free = Runner("FreeRunners/FreeRunner");
    ASSERT_NE(free, nullptr);
    RunPast(35.0f); // the free runner at z 34
    EXPECT_EQ(Players().size(), 5u);
    EXPECT_EQ(Runner("Train/Wagons/FreeRunner"), free) << "its wagon moved into the train";
    EXPECT_EQ(engine->firstPlayer.Get(), free);
    EXPECT_EQ(Count(), "5");

    RunPast(40.0f); // the finish line
    EXPECT_TRUE(LevelManager::inst()->gameOver);
    EXPECT_EQ(LevelManager::Level(), 2);
    EXPECT_TRUE(Active("WinCanvas"));
    EXPECT_FALSE(Active("LoseCanvas"));
}

TEST_F(TrainSceneTest, WithoutAJumpTheHurdleKillsTheWholeTrainAndTheLevelIsLost) {
    ASSERT_NO_FATAL_FAILURE(Start("0.5 tap 640 360\n"));
    const std::vector<SimplePlayer*> wired = Players();
    RunUntil(7.0f); // the hurdle at z 18 is reached at about 5 s
    EXPECT_TRUE(engine->players.empty());
    EXPECT_FALSE(engine->splineFollower->follow) << "the engine stops with its last runner";
    for (SimplePlayer* runner : wired) {
        EXPECT_FALSE(runner->GetSceneObject().ActiveInHierarchy()) << "wagon back in the pool";
        EXPECT_TRUE(runner->deathFX->GetSceneObject().ActiveSelf()) << "its death effect plays where it died";
    }
    EXPECT_EQ(LevelManager::Level(), 1);
    EXPECT_EQ(LevelManager::inst()->loseTimesCount, 1);
    EXPECT_TRUE(Active("LoseCanvas"));
}

// The headless game started in the train scene, as a player would run it from the command line.
class TrainSceneAppTest : public RoadAppFixture {};

TEST_F(TrainSceneAppTest, HeadlessRunOfTheTrainSceneEndsInAWin) {
    const auto script = folder / "win.txt";
    std::ofstream(script) << WINNING_SCRIPT;
    const Output run = Gatecrash("--headless --scene 2 --frames 660 --data " + Quoted(data) + " --content " +
                                 Quoted(TrainExampleContent(folder / "content")) + " --input " + Quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Event("scene-load"), "index=2 name=Train");
    EXPECT_EQ(run.Event("game-start"), "level=1");
    EXPECT_EQ(run.Event("level-finished"), "level=2");
    EXPECT_EQ(run.Event("game-finish"), "completed=true");
    EXPECT_EQ(run.Event("level-failed"), "");
}

} // namespace
} // namespace gatecrash::testing
