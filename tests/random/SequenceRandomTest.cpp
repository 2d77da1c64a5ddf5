/*
 * Checks that a SequenceRandom walks its range from a stored start with a stored stride, and which
 * events move what is stored. Source loads afresh and builds a source over whatever the Store
 * holds, Draw takes advancing values from it, and CommitRuns plays whole won runs to bring the
 * stored state to a known point. The Store's contents outlive each load, so the tests that loop
 * over cases empty it first and then build up their own history.
 */
#include "random/SequenceRandom.h"
#include "random/SeedRandom.h"
#include "support/RandomFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

// Both keys end in the tag "T" that Source passes, so a change of tag there has to be made here as
// well.
const std::string INDEX_KEY = "RuRezSequenceRandomIndexT";
const std::string SPACE_KEY = "RuRezSequenceRandomSpaceT";
const RandomDetails RANGE_0_5(0, 5, false, true);

class SequenceRandomTest : public RandomFixture {
protected:
    // A fresh load and a fresh source tagged "T".
    std::shared_ptr<SequenceRandom> Source(const RandomDetails& details = RANGE_0_5, bool reCreate = false) {
        Load();
        return std::make_shared<SequenceRandom>("T", details, reCreate);
    }
    static std::vector<int> Draw(SequenceRandom& source, int count) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
            values.push_back(source.GetValue(true));
        return values;
    }
    // Runs that each hand out one value and are won.
    void CommitRuns(int commits, const RandomDetails& details) {
        // The draw comes before the win because a source subscribes to the level's events on an
        // advancing draw. The source must also live until Win returns, since a destroyed one is
        // not called.
        for (int i = 0; i < commits; ++i) {
            auto source = Source(details);
            source->GetValue(true);
            Win();
        }
    }
};

struct WalkCase {
    const char* name;
    RandomDetails details;
    int commits;
    std::vector<int> expected;
};

// Request n yields start + n × stride, folded back into the range. After five commits the start is
// 0 again with stride 2, so the sums 0, 2, 4, 6, 8 become 0, 2, 4, 1, 3. Each further request past
// the range's length raises the stride again: from 2 to 5, requests 3, 4 and 5 use strides 2, 3
// and 4, so 8, 14 and 22 come down by fives to 3, 4 and 2.
TEST_F(SequenceRandomTest, WalksFromTheStoredStartWithTheStoredStride) {
    const WalkCase cases[] = {
        // The sixth request raises the stride to 2 and lands on (0 + 5 × 2) reduced by 5 twice.
        {"nothing stored", RANGE_0_5, 0, {0, 1, 2, 3, 4, 0}},
        {"one commit", RANGE_0_5, 1, {1, 2, 3, 4, 0}},
        {"five commits", RANGE_0_5, 5, {0, 2, 4, 1, 3}},
        {"five commits, unique", RandomDetails(0, 5, true, true), 5, {0, 2, 4, 1, 3}},
        // Above the range the walk steps down by the whole max, not by max − min.
        {"range from 2", RandomDetails(2, 5, false, true), 0, {2, 3, 4, 3, 4, 2}},
        // Below the range it steps up by the stride.
        {"range from 3", RandomDetails(3, 5, false, true), 0, {3, 4, 4}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        CommitRuns(c.commits, c.details);
        auto source = Source(c.details);
        EXPECT_EQ(Draw(*source, static_cast<int>(c.expected.size())), c.expected);
        EXPECT_EQ(source->usedValue, c.expected);
        EXPECT_EQ(source->RequestIndex(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(SequenceRandomTest, RequestPastTheRangeRaisesTheStrideInMemoryOnly) {
    auto source = Source();
    Draw(*source, 6);
    EXPECT_EQ(source->indexSpace, 2);
    EXPECT_FALSE(Store().HasKey(SPACE_KEY));
}

// The start moves by 1 per commit whatever the stride is, and each return to 0 raises the stride
// by 1. After 4 it goes back to 1, because a stride of 5 over five values would land on the same
// value at every request.
TEST_F(SequenceRandomTest, StoredStrideCyclesBelowTheTop) {
    std::vector<int> startAfterCommit;
    std::vector<int> strideAfterCommit;
    for (int commit = 0; commit < 20; ++commit) {
        CommitRuns(1, RANGE_0_5);
        startAfterCommit.push_back(Store().GetInt(INDEX_KEY, -1));
        strideAfterCommit.push_back(Store().GetInt(SPACE_KEY, 1));
    }
    const std::vector<int> starts = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
    const std::vector<int> strides = {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 1};
    EXPECT_EQ(startAfterCommit, starts);
    EXPECT_EQ(strideAfterCommit, strides);
}

// A commit moves the start by 1 however many values the run drew: three draws here, yet the next
// run begins at 1. After a plain loss the next run repeats the same values.
TEST_F(SequenceRandomTest, OnlyCommitEventsMoveTheStart) {
    struct Case {
        const char* name;
        LevelOutcome outcome;
        std::vector<int> nextRun;
    };
    const Case cases[] = {
        {"plain loss", LevelOutcome::Lose, {0, 1, 2}},
        {"many losses in a row", LevelOutcome::LoseManyTimes, {1, 2, 3}},
        {"win", LevelOutcome::Win, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        auto source = Source();
        Draw(*source, 3);
        Finish(c.outcome);
        EXPECT_EQ(Draw(*Source(), 3), c.nextRun);
    }
}

// Once values have been drawn, a plain read repeats the last one: after 3 and 4 it gives 4, not
// the 0 that the next request would reach (3 + 2 = 5, less 5).
TEST_F(SequenceRandomTest, ReadWithoutAdvancingRecordsTheWalkValue) {
    Store().SetInt(INDEX_KEY, 3);
    auto source = Source();
    EXPECT_EQ(source->GetValue(false), 3);
    EXPECT_EQ(source->usedValue, std::vector<int>{3});
    EXPECT_EQ(source->RequestIndex(), 0);
    EXPECT_EQ(source->GetValue(true), 3);
    EXPECT_EQ(source->GetValue(true), 4);
    EXPECT_EQ(source->GetValue(false), 4);
    EXPECT_EQ(source->GetInitialValue(false), 3);
}

// Had both saves and the win each written, the start would be 3 instead of 1. ForceSave passes
// over that once-only rule and stores the index it is given.
TEST_F(SequenceRandomTest, SaveWritesOncePerObject) {
    auto source = Source();
    source->GetValue(true);
    source->Save();
    source->Save();
    Win();
    EXPECT_EQ(Store().GetInt(INDEX_KEY, -1), 1);
    source->ForceSave(4);
    EXPECT_EQ(Store().GetInt(INDEX_KEY, -1), 4);
}

TEST_F(SequenceRandomTest, WithoutAutoSaveACommitWritesNothing) {
    const RandomDetails manual(0, 5, false, false);
    auto source = Source(manual);
    source->GetValue(true);
    Win();
    EXPECT_FALSE(Store().HasKey(INDEX_KEY));
}

TEST_F(SequenceRandomTest, DeleteRemovesExactlyItsKeys) {
    Load();
    auto source = std::make_shared<SequenceRandom>("T", RANGE_0_5, false);
    source->ForceSave(5); // wraps, so the stride is stored too
    // One neighbour shares the tag and the other shares the key prefix, so a Delete that matched
    // on only one of the two would remove a key checked below.
    SeedRandom seeded("T", RANGE_0_5, SeedBase::Local, false);
    seeded.ForceSave();
    SequenceRandom other("U", RANGE_0_5, false);
    other.ForceSave();

    source->Delete();
    for (const char* key : {"RuRezSequenceRandomT", "RuRezSequenceRandomIndexT", "RuRezSequenceRandomSpaceT"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    for (const char* key :
         {"RuRezSeedRandomT", "RuRezSeedRandomSeedT", "RuRezSequenceRandomU", "RuRezSequenceRandomIndexU"})
        EXPECT_TRUE(Store().HasKey(key)) << key;

    auto fresh = Source();
    EXPECT_EQ(fresh->currentIndex, 0);
    EXPECT_EQ(fresh->indexSpace, 1);
    EXPECT_EQ(Store().GetString("RuRezSequenceRandomT"), "T");
}

TEST_F(SequenceRandomTest, ClearForgetsThePositionButKeepsTheTag) {
    auto source = Source();
    // An index of 5 wraps, so both the start and the stride are stored and the two checks for
    // missing keys have something to prove.
    source->ForceSave(5);
    source->Clear();
    EXPECT_FALSE(Store().HasKey(INDEX_KEY));
    EXPECT_FALSE(Store().HasKey(SPACE_KEY));
    EXPECT_TRUE(Store().HasKey("RuRezSequenceRandomT"));
}

TEST_F(SequenceRandomTest, RecreatingDropsTheStoredPosition) {
    for (const bool reCreate : {false, true}) {
        SCOPED_TRACE(reCreate);
        Store().DeleteAll();
        Source()->ForceSave(3);
        EXPECT_EQ(Source(RANGE_0_5, reCreate)->currentIndex, reCreate ? 0 : 3);
    }
}

struct StuckCase {
    const char* name;
    RandomDetails details;
    int storedStride;
    std::vector<bool> requests; // true: advancing
    std::vector<int> expected;
};

// A source that finds no free value still returns: the nearest unused value if there is one, −1 if
// the range is empty or used up, and the min in the range below zero. There the sixth draw sums to
// −10 + 5 × 2 = 0, and taking away −5 gives 5, then 10, moving ever further off.
TEST_F(SequenceRandomTest, WalkThatCannotReachAFreeValueAnswersBoundedAndLogs) {
    const StuckCase cases[] = {
        {"unique range used up",
         RandomDetails(0, 5, true, false),
         1,
         {true, true, true, true, true, true},
         {0, 1, 2, 3, 4, -1}},
        // At request 0 a used candidate never moves: the nearest unused value is taken.
        {"unique draw after a read", RandomDetails(0, 5, true, false), 1, {false, true, true}, {0, 1, 2}},
        // Stride 2 over [0, 4) reaches only 0 and 2 at request 2.
        {"unique stride sharing a factor",
         RandomDetails(0, 4, true, false),
         2,
         {true, true, true, true},
         {0, 2, 1, 3}},
        {"empty range", RandomDetails(3, 3, false, false), 1, {true}, {-1}},
        {"empty unique range", RandomDetails(3, 3, true, false), 1, {true}, {-1}},
        // Stepping down by a max below zero never comes back into the range.
        {"range below zero",
         RandomDetails(-10, -5, false, false),
         1,
         {true, true, true, true, true, true},
         {-10, -9, -8, -7, -6, -10}},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        Store().SetInt(SPACE_KEY, c.storedStride);
        const std::string warning = "SequenceRandom 'T': the walk cannot reach a free value";
        // The cases all log the same text, so only the growth of the count shows what the current
        // one added.
        const int warningsBefore = LogsContaining(warning);
        auto source = Source(c.details);
        std::vector<int> values;
        for (const bool next : c.requests)
            values.push_back(source->GetValue(next));
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(LogsContaining(warning) - warningsBefore, 1);
    }
}

} // namespace
} // namespace gatecrash::testing
