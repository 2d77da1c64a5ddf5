/*
 * Checks where a seeded source takes its seed from, when that seed moves, and which values it
 * hands out. Source begins a new load before it builds a SeedRandom, so a test can draw, end the
 * level and see what the next run starts with. A Level seed follows the stored level and a Local
 * seed is kept in the store under SEED_KEY, which moves only on a commit or a forced save.
 */
#include "random/SeedRandom.h"
#include "platform/core/Random.h"
#include "random/SequenceRandom.h"
#include "support/RandomFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

const std::string SEED_KEY = "RuRezSeedRandomSeedT";

class SeedRandomTest : public RandomFixture {
protected:
    // A fresh load and a fresh source tagged "T".
    std::shared_ptr<SeedRandom> Source(SeedBase base,
                                       const RandomDetails& details = RandomDetails(0, 100, false, true)) {
        Load();
        return std::make_shared<SeedRandom>("T", details, base, false);
    }
    static std::vector<int> Draw(SeedRandom& source, int count) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
            values.push_back(source.GetValue(true));
        return values;
    }
};

TEST_F(SeedRandomTest, LevelSeedRepeatsEveryRunAndLeavesTheGlobalGeneratorAlone) {
    // The seed is one below the stored level, so level 7 gives 6.
    Store().SetInt("Level", 7);
    platform::Random::InitState(1234);
    const platform::RandomGenerator::State global = platform::Random::GetState();

    auto first = Source(SeedBase::Level);
    EXPECT_EQ(first->seed, 6);
    const std::vector<int> firstRun = Draw(*first, 5);
    // Drawing must leave the state of the global generator as it was, or other users of it would
    // get different numbers.
    EXPECT_EQ(platform::Random::GetState(), global);
    Lose();

    auto second = Source(SeedBase::Level);
    EXPECT_EQ(second->seed, 6);
    EXPECT_EQ(Draw(*second, 5), firstRun);
    EXPECT_EQ(platform::Random::GetState(), global);
}

TEST_F(SeedRandomTest, DrawsAreNotDisturbedByOtherUseOfTheGlobalGenerator) {
    // Both sources take their seed from the same level, so these undisturbed draws serve as the
    // reference.
    const std::vector<int> quiet = Draw(*Source(SeedBase::Level), 5);
    auto source = Source(SeedBase::Level);
    std::vector<int> busy;
    for (int i = 0; i < 5; ++i) {
        // The global generator is reseeded and used between draws; a source that drew from it
        // directly would differ from the quiet run.
        platform::Random::InitState(i);
        platform::Random::Range(0, 1000);
        busy.push_back(source->GetValue(true));
    }
    EXPECT_EQ(busy, quiet);
}

TEST_F(SeedRandomTest, LocalSeedMovesOnlyOnACommit) {
    struct Case {
        const char* name;
        LevelOutcome outcome;
        int nextSeed;
    };
    const Case cases[] = {
        {"plain loss", LevelOutcome::Lose, 0},
        {"many losses in a row", LevelOutcome::LoseManyTimes, 1},
        {"win", LevelOutcome::Win, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        auto source = Source(SeedBase::Local);
        EXPECT_EQ(source->seed, 0);
        const std::vector<int> firstRun = Draw(*source, 3);
        Finish(c.outcome);
        auto next = Source(SeedBase::Local);
        EXPECT_EQ(next->seed, c.nextSeed);
        // Only an unchanged seed promises equal draws. Nothing is asserted about the values of a
        // moved seed, since two seeds may give the same three.
        if (c.nextSeed == 0) {
            EXPECT_EQ(Draw(*next, 3), firstRun);
        }
    }
}

TEST_F(SeedRandomTest, ForceSaveMovesOnlyALocalSeed) {
    auto local = Source(SeedBase::Local);
    local->ForceSave(10);
    EXPECT_EQ(Store().GetInt(SEED_KEY, -1), 10);
    // Two saves on one source move the seed by a single step, from 10 to 11, so a repeated save in
    // a run does not skip a seed.
    local->Save();
    local->Save();
    EXPECT_EQ(Store().GetInt(SEED_KEY, -1), 11);

    Store().DeleteAll();
    auto level = Source(SeedBase::Level);
    level->ForceSave();
    // A Level seed comes from the level, so even a forced save stores no seed for it.
    EXPECT_FALSE(Store().HasKey(SEED_KEY));
}

TEST_F(SeedRandomTest, HandsOutDistinctValuesUntilTheRangeIsUsedUp) {
    for (const bool unique : {true, false}) {
        SCOPED_TRACE(unique);
        // Six draws from three values pass the point where the range is used up. The first three
        // are distinct either way; after that a unique source gives -1 and the other repeats
        // values from the range.
        const std::vector<int> values = Draw(*Source(SeedBase::Level, RandomDetails(0, 3, unique, false)), 6);
        std::vector<int> firstThree(values.begin(), values.begin() + 3);
        std::sort(firstThree.begin(), firstThree.end());
        EXPECT_EQ(firstThree, (std::vector<int>{0, 1, 2}));
        for (std::size_t i = 3; i < values.size(); ++i) {
            if (unique) {
                EXPECT_EQ(values[i], -1);
            } else {
                EXPECT_TRUE(values[i] >= 0 && values[i] < 3) << values[i];
            }
        }
    }
}

TEST_F(SeedRandomTest, ReadWithoutAdvancingAnswersTheLastValue) {
    auto source = Source(SeedBase::Level);
    // Before the first draw there is no last value, and the answer is 0.
    EXPECT_EQ(source->GetValue(false), 0);
    EXPECT_EQ(source->initialIndex, 0);
    const int first = source->GetValue(true);
    EXPECT_EQ(source->initialIndex, first);
    const int second = source->GetValue(true);
    EXPECT_EQ(source->GetValue(false), second);
    EXPECT_EQ(source->GetInitialValue(true), first);
    // Only the two advancing GetValue calls count. Neither the reads without advancing nor
    // GetInitialValue(true) moves the index.
    EXPECT_EQ(source->RequestIndex(), 2);
}

TEST_F(SeedRandomTest, DeleteRemovesExactlyItsKeys) {
    auto source = Source(SeedBase::Local);
    source->ForceSave();
    // The two kinds of source share the tag and differ only in the key prefix, so a Delete that
    // matched by tag alone would take these keys too.
    SequenceRandom sameTag("T", RandomDetails(0, 5, false, false), false);
    sameTag.ForceSave();
    source->Delete();
    EXPECT_FALSE(Store().HasKey("RuRezSeedRandomT"));
    EXPECT_FALSE(Store().HasKey(SEED_KEY));
    EXPECT_TRUE(Store().HasKey("RuRezSequenceRandomT"));
    EXPECT_TRUE(Store().HasKey("RuRezSequenceRandomIndexT"));
}

TEST_F(SeedRandomTest, RecreatingKeepsTheSeedOfThisRun) {
    Load();
    SeedRandom("T", RandomDetails(0, 5, false, false), SeedBase::Local, false).ForceSave(4);
    SeedRandom recreated("T", RandomDetails(0, 5, false, false), SeedBase::Local, true);
    // The recreated source carries on with the 4 that was forced into the store, yet the stored
    // seed is gone afterwards and only the key for the tag is there.
    EXPECT_EQ(recreated.seed, 4);
    EXPECT_FALSE(Store().HasKey(SEED_KEY));
    EXPECT_TRUE(Store().HasKey("RuRezSeedRandomT"));
}

} // namespace
} // namespace gatecrash::testing
