/*
 * Loads a scene from a JSON fixture and checks that its random objects come out configured as
 * written, then that repeated loads move through their chains. Tests draw values from the loaded
 * DynamicRandom and finish the level, which commits progress to the store. The next LoadScene
 * picks up from there, so the order of load, draw and finish matters.
 */
#include "random/IRandomType.h"
#include "support/RandomFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

const std::filesystem::path SCENE =
    std::filesystem::path(GATECRASH_TESTS_DIR) / "random" / "fixtures" / "DynamicRandom.json";

class DynamicRandomDataTest : public RandomFixture {
protected:
    DynamicRandom& LoadScene() {
        EXPECT_TRUE(LoadFile(SCENE));
        return *DynamicRandom::inst();
    }
};

TEST_F(DynamicRandomDataTest, SceneDataConfiguresTheObjectsAndChains) {
    DynamicRandom& random = LoadScene();
    EXPECT_FALSE(Logs().HasErrors());
    ASSERT_EQ(random.RandomObjects().size(), 2u);
    const RandomObject& enemies = *random.RandomObjects()[0];
    EXPECT_EQ(enemies.tag, "enemyCount");
    EXPECT_EQ(enemies.randomDetails.max, 5);
    ASSERT_EQ(enemies.randomChains.size(), 2u);
    const RandomChain& seeded = enemies.randomChains[1];
    EXPECT_EQ(seeded.randomType(), RandomType::Seed);
    EXPECT_EQ(seeded.seedBase, SeedBase::Local);
    EXPECT_EQ(seeded.indexOfThis, 1);
    EXPECT_EQ(seeded.IRandom()->randomDetails.min, 10);
    EXPECT_TRUE(seeded.IRandom()->randomDetails.unique);
    EXPECT_EQ(enemies.randomChains[0].useType, RandomChain::UseType::AtFirst);
    EXPECT_EQ(enemies.randomChains[0].iteration, 2);
    EXPECT_EQ(random.RandomObjects()[1]->chainSelectWay, RandomType::Seed);
    // Every chain's source is created with the component, before any request.
    EXPECT_EQ(Store().GetString("RuRezSequenceRandomenemyCount"), "enemyCount");
    EXPECT_EQ(Store().GetString("RuRezSeedRandomenemyCount"), "enemyCount");
}

TEST_F(DynamicRandomDataTest, ConfiguredPlaylistServesAcrossLoads) {
    std::vector<std::vector<int>> runs;
    // The first chain has an iteration of 2, so a third run is needed to reach the seeded chain.
    for (int run = 0; run < 3; ++run) {
        DynamicRandom& random = LoadScene();
        std::vector<int> values;
        for (int i = 0; i < 4; ++i)
            values.push_back(random.GetValue("enemyCount", true));
        runs.push_back(values);
        Level().OnLevelFinished();
    }
    // The AtFirst chain serves two won levels, its walk one step further each time.
    EXPECT_EQ(runs[0], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(runs[1], (std::vector<int>{1, 2, 3, 4}));
    // Then the unique seeded chain with its own range: three distinct values, then the range is used up.
    std::vector<int> seeded(runs[2].begin(), runs[2].begin() + 3);
    // The order of the draws depends on the seed; only the set of values is fixed, so they are
    // sorted before comparing.
    std::sort(seeded.begin(), seeded.end());
    EXPECT_EQ(seeded, (std::vector<int>{10, 11, 12}));
    // The fourth request finds the unique range of 10 to 12 used up and gets -1 instead of a
    // repeated value.
    EXPECT_EQ(runs[2][3], -1);
    // Three levels were won, but the count stays at 2 because the third was served by the other
    // chain.
    EXPECT_EQ(Store().GetInt("RuRezRandomChainenemyCount0currentIterate"), 2);
}

TEST_F(DynamicRandomDataTest, ObjectWithoutAutoSaveKeepsItsWalkAcrossCommits) {
    for (int run = 0; run < 2; ++run) {
        DynamicRandom& random = LoadScene();
        // Both runs must start on 1. A walk that moved at the commit would start the second run
        // one step further, as "enemyCount" does.
        EXPECT_EQ(random.GetValue("bonus", true), 1);
        EXPECT_EQ(random.GetInitialValue("bonus", true), 1);
        EXPECT_EQ(random.GetIRandom("bonus")->GetInfo(), "SequenceRandom");
        Level().OnLevelFinished();
    }
}

} // namespace
} // namespace gatecrash::testing
