/*
 * Follows a level's coins from pickup to the stored total, and checks how far a crowd gets along
 * the finish plates. The fixture builds plates, the coin manager and the takings component; tests
 * then add coins, mark plates as reached and end the level. The stored total is read after time
 * has advanced, since the pickups take a while to arrive. The crowd rule is plain arithmetic and
 * needs no scene.
 */
#include "currency/CoinsManager.h"
#include "flow/CrowdFinish.h"
#include "flow/LevelTakings.h"
#include "player/RankPlate.h"
#include "player/RankPlatform.h"
#include "support/FlowFixture.h"

#include <gtest/gtest.h>

namespace gatecrash::testing {
namespace {

using platform::SceneObject;

// One level's coin pickups, a row of finish plates and the win that multiplies the coins.
class LevelTakingsTest : public FlowFixture {
protected:
    void Build(int plateCount) {
        Load();
        SceneObject& row = Create("Plates");
        platform = &row.AddComponent<RankPlatform>();
        for (int i = 0; i < plateCount; ++i) plates.push_back(&Create("Plate", &row.GetTransform()).AddComponent<RankPlate>());
        coins = &Create("Coins").AddComponent<CoinsManager>();
        takings = &Create("Takings").AddComponent<LevelTakings>();
        // The step comes after all the objects exist, so the components start with the whole row
        // of plates in place.
        Step();
    }

    RankPlatform* platform = nullptr;
    std::vector<RankPlate*> plates;
    CoinsManager* coins = nullptr;
    LevelTakings* takings = nullptr;
};

TEST_F(LevelTakingsTest, TheFurthestPlateReachedMultipliesTheLevelsCoinsIntoTheStoredTotal) {
    // The old total is stored before the level is built. The sum is then 4 + 6 = 10 coins, times
    // 1.6 is 16, and 100 + 16 = 116.
    Store().SetInt("Coin", 100);
    Build(6);
    coins->AddValue(4, platform::Vector3());
    coins->AddValue(6, platform::Vector3());
    plates[0]->reached = true;
    // Two plates are marked with a gap between them: the higher index sets the rate, not the
    // number of plates reached.
    plates[3]->reached = true;
    EXPECT_EQ(takings->Taken(CurrencyType::Coin), 10);
    EXPECT_FLOAT_EQ(takings->Rate(), 1.6f);
    EXPECT_EQ(takings->Coins(), 16);
    Level().OnLevelFinished();
    Advance(1.5f); // the pickups' markers land
    EXPECT_EQ(Store().GetInt("Coin", 0), 116);
}

TEST_F(LevelTakingsTest, NoPlateReachedOrALostLevelAddsNoBonus) {
    Build(3);
    coins->AddValue(5, platform::Vector3());
    EXPECT_FLOAT_EQ(takings->Rate(), 1.0f);
    // A lost level still keeps its plain pickups: 5 coins at rate 1 are stored as 5.
    Level().OnLevelFailed();
    Advance(1.5f);
    EXPECT_EQ(Store().GetInt("Coin", 0), 5);
}

TEST(CrowdFinishTest, MoreRunnersReachFurtherPlatesUpToTheLast) {
    CrowdFinish finish;
    finish.runnersPerPlate = 2;
    const struct {
        int runners, plates, reached;
    } cases[] = {{1, 8, 0}, {2, 8, 0}, {3, 8, 1}, {12, 8, 5}, {40, 8, 7}, {5, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(finish.ReachablePlate(c.runners, c.plates), c.reached) << c.runners << " on " << c.plates;
}

} // namespace
} // namespace gatecrash::testing
