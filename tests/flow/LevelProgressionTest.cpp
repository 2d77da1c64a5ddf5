/*
 * Checks what wins and losses do to the stored level and counters, and in which order the game's
 * events are raised. One load of the game scene stands for one attempt: a test loads, reports a
 * win or a loss to the level manager, then reads the store and the recorded events. The store
 * lasts across loads and carries the progress from one to the next, while the event list covers
 * only the latest load. Only the first report after a load counts.
 */
#include "platform/ui/Text.h"
#include "sdk/AnalyticsManager.h"
#include "support/FlowFixture.h"

#include <limits>

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

class LevelProgressionTest : public gatecrash::testing::FlowFixture {
protected:
    struct Stored {
        int level, playTimes, loseTimes;
        bool operator==(const Stored&) const = default;
    };
    Stored StoredValues() {
        // The fallback of -1 tells a key that was never written from a stored 0.
        return {Store().GetInt("Level", -1), Store().GetInt("playTimesCount", -1),
                Store().GetInt("loseTimesCount", -1)};
    }
    // One load of the game scene ending in a win or a loss.
    void Play(bool win) {
        Load();
        if (win)
            Level().OnLevelFinished();
        else
            Level().OnLevelFailed();
        Step();
    }
};

TEST_F(LevelProgressionTest, FirstRunStartsAtLevelOneWithZeroCounters) {
    Load();
    EXPECT_EQ(LevelManager::Level(), 1);
    EXPECT_EQ(LevelManager::playTimesCount, 0);
    EXPECT_EQ(Level().loseTimesCount, 0);
    EXPECT_EQ(Level().levelText->text, "LEVEL 1");
    // Loading alone writes no level. The 1 shown is a default until the first win stores 2.
    EXPECT_FALSE(Store().HasKey("Level"));
    EXPECT_EQ(Time::TargetFrameRate(), 1000);
}

TEST_F(LevelProgressionTest, WinsAdvanceTheLevelAndCyclePlayTimes) {
    Play(true);
    EXPECT_EQ(StoredValues(), (Stored{2, 1, 0}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"finished", "game-won"}));

    // Written before the next load so that the game reads it there. A win then wraps the count
    // from 3 to 0 instead of reaching 4, while the level still goes from 2 to 3.
    Store().SetInt("playTimesCount", 3);
    Play(true);
    EXPECT_EQ(StoredValues(), (Stored{3, 0, 0}));
    Load();
    EXPECT_EQ(LevelManager::Level(), 3);
    EXPECT_EQ(Level().levelText->text, "LEVEL 3");
}

TEST_F(LevelProgressionTest, AWinAtTheHighestLevelStaysThereInsteadOfOverflowing) {
    // Adding 1 to the largest `int` is undefined behaviour in C++, so the win must leave the value
    // as it is.
    Store().SetInt("Level", std::numeric_limits<int>::max());
    Play(true);
    EXPECT_EQ(StoredValues().level, std::numeric_limits<int>::max());
    Load();
    EXPECT_EQ(Level().levelText->text, "LEVEL 2147483647");
}

TEST_F(LevelProgressionTest, LoseLoseWinStoresOneTwoZeroWithoutTheManyTimesEvent) {
    Play(false);
    EXPECT_EQ(StoredValues().loseTimes, 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed", "game-lost"}));
    Play(false);
    EXPECT_EQ(StoredValues().loseTimes, 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed", "game-lost"}));
    // The win clears the two losses. Had they been kept, the next loss would count as the third in
    // a row.
    Play(true);
    EXPECT_EQ(StoredValues(), (Stored{2, 1, 0}));
}

TEST_F(LevelProgressionTest, ThirdLossInARowRaisesFailedThenManyTimesAndResetsTheCount) {
    Play(false);
    Play(false);
    Play(false);
    // The extra event falls between the failure and the end of the game. The count returns to 0 in
    // the same report, so the loss after it is stored as 1.
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed", "failed-many-times", "game-lost"}));
    EXPECT_EQ(Store().GetInt("loseTimesCount", -1), 0);
    EXPECT_FALSE(Store().HasKey("Level"));
    EXPECT_EQ(LevelManager::Level(), 1);

    Play(false);
    EXPECT_EQ(Store().GetInt("loseTimesCount", -1), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed", "game-lost"}));
}

TEST_F(LevelProgressionTest, TheStoredLossCountIsReadAfterTheHandlersRan) {
    Load();
    // With a limit of 1 the first loss already raises the event. The handler's 7 reaches the
    // store, so the count is written only after the handlers have returned.
    Level().maxloseTimes = 1;
    Level().OnLevelFailedManyTimesEvent += [this] { Level().loseTimesCount = 7; };
    Level().OnLevelFailed();
    EXPECT_EQ(Store().GetInt("loseTimesCount", -1), 7);
}

TEST_F(LevelProgressionTest, OnlyTheFirstReportOfALoadTakesEffect) {
    Load();
    Level().OnLevelFinished();
    Level().OnLevelFailed();
    Level().OnLevelFinished();
    EXPECT_EQ(StoredValues(), (Stored{2, 1, 0}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"finished", "game-won"}));
    EXPECT_TRUE(Level().gameOver);

    // A new load accepts a report again. The loss raises only the loss count, and the win reported
    // after it is ignored, otherwise the level would become 3.
    Load();
    Level().OnLevelFailed();
    Level().OnLevelFinished();
    EXPECT_EQ(StoredValues(), (Stored{2, 1, 1}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed", "game-lost"}));
}

TEST_F(LevelProgressionTest, GameStartTakesEffectOnceAndAsksForAnInterstitial) {
    Load();
    int started = 0;
    const auto token = QELSDK::AnalyticsManager::OnGameStartedEvent.Subscribe([&] { ++started; });
    Game().OnGameStartEvent.Invoke();
    Game().OnGameStartEvent.Invoke();
    // The event outlives this test, and the handler refers to the local `started`, so it has to be
    // removed before the function ends.
    QELSDK::AnalyticsManager::OnGameStartedEvent.Unsubscribe(token);
    EXPECT_TRUE(Game().isPlaying);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(QELSDK::AnalyticsManager::currentLevel, 1);
}

TEST_F(LevelProgressionTest, GameManagersOwnHandlersRunAfterThoseAppendedOnCreation) {
    Load();
    // RecordEvents appended its handlers right after creation, before GameManager's first frame.
    std::vector<std::string> order;
    const auto token =
        QELSDK::AnalyticsManager::OnGameFinishedEvent.Subscribe([&](bool) { order.push_back("analytics"); });
    // Added after the load, so it runs behind the handlers already in place, including the one
    // that raises the analytics event.
    Game().OnGameFinishedEvent += [&](bool) { order.push_back("late handler"); };
    Level().OnLevelFinished();
    QELSDK::AnalyticsManager::OnGameFinishedEvent.Unsubscribe(token);
    EXPECT_EQ(order, (std::vector<std::string>{"analytics", "late handler"}));
    EXPECT_EQ(Events().back(), "game-won");
    EXPECT_TRUE(Game().isPlayerFinish);
}

TEST_F(LevelProgressionTest, RatePopupIsAskedEveryLoadAndCountsWinsOnly) {
    Play(true);
    Play(false);
    Play(true);
    // Three loads with two wins among them. The popup keeps its counts from one load to the next.
    EXPECT_EQ(Popup().ShowRequests(), 3);
    EXPECT_EQ(Popup().CustomEvents(), 2);
}

TEST_F(LevelProgressionTest, AFinishWithoutAGameManagerIsLoggedNotACrash) {
    Load();
    // Takes the game manager away at once, between the load and the report.
    Scene().DestroyImmediate(Game());
    Level().OnLevelFailed();
    EXPECT_TRUE(Logs().Contains(LogLevel::Error,
                                "LevelManager: no GameManager in the scene; game finish not raised"));
    // The loss is still counted and stored, although nobody is left to announce the end of the
    // game.
    EXPECT_EQ(Store().GetInt("loseTimesCount", -1), 1);
}

} // namespace
