/*
 * Checks how a random object picks one of its chains for a level and when it moves on to another.
 * Tests load a DynamicRandom holding a playlist of chains, request a value so that the object sets
 * itself up, and end the level with an outcome. A win, or enough losses, commits progress to the
 * store, and the next load reads it back. Chain counters and the chain index therefore live in the
 * store between runs, and tests that need a fresh start inside a loop clear it.
 */
#include "platform/core/Errors.h"
#include "random/IRandomType.h"
#include "support/RandomFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

using Type = RandomChain::RandomType;
using Use = RandomChain::UseType;

// This is the prefix of a sequence source's stored index followed by a tag built around the
// object's own tag, "A". Which chain comes next is thus stored in the same way as the walk of a
// value sequence.
const std::string INDEX_KEY = "RuRezSequenceRandomIndexRuRezRandomObjectAcurrentChainIndex";

class RandomObjectTest : public RandomFixture {
protected:
    // The upper bound is exclusive, so the objects give values from 0 to 4.
    static RandomObject ObjectA(std::vector<RandomChain> chains, Type selectWay = Type::Sequence) {
        return RandomObject("A", RandomDetails(0, 5, false, true), selectWay, std::move(chains));
    }
    // The object is looked up again on each call, so it belongs to the latest load. Tests must
    // list "A" first.
    RandomObject& A() { return *DynamicRandom::inst()->RandomObjects().at(0); }
    // The chain in use in each run: one run per outcome, and one after the last.
    std::vector<int> ChainsInUse(const std::vector<RandomChain>& chains,
                                 const std::vector<LevelOutcome>& outcomes, Type selectWay = Type::Sequence) {
        std::vector<int> used;
        // The loop runs once more than there are outcomes, because the effect of the last outcome
        // shows only in the run after it. Outcomes {W, W} give three entries.
        for (std::size_t run = 0; run <= outcomes.size(); ++run) {
            // The request comes before the index is read, since an object is not set up by loading
            // alone.
            LoadDynamic({ObjectA(chains, selectWay)}).GetValue("A", true);
            used.push_back(A().currentChainIndex);
            if (run < outcomes.size()) Finish(outcomes[run]);
        }
        return used;
    }
    // A counter that was never stored reads as 0.
    int Counter(int chain) {
        return Store().GetInt("RuRezRandomChainA" + std::to_string(chain) + "currentIterate", 0);
    }
};

struct PlaylistCase {
    const char* name;
    std::vector<RandomChain> chains;
    std::vector<LevelOutcome> outcomes;
    // This list is one entry longer than outcomes.
    std::vector<int> chainsInUse;
};

TEST_F(RandomObjectTest, PlaylistMovesOnCommitsAccordingToUseTypes) {
    const LevelOutcome W = LevelOutcome::Win;
    const LevelOutcome L = LevelOutcome::Lose;
    const LevelOutcome M = LevelOutcome::LoseManyTimes;
    // In the first Limited row, chain 0 serves runs 0 and 2 and wins both. That uses up its two
    // wins, so chain 1 serves from run 3 on. In the second, it leaves runs 0 and 2 by many losses,
    // which hand over without counting, so it may still serve run 4.
    const PlaylistCase cases[] = {
        {"AtFirst for three wins, then for good",
         {Chain(Type::Sequence, Use::AtFirst, 3), Chain(Type::Seed)},
         {W, W, W, W, W, M},
         {0, 0, 0, 1, 1, 1, 1}},
        {"AtFirst ignores many losses in a row",
         {Chain(Type::Sequence, Use::AtFirst, 3), Chain(Type::Seed)},
         {M, M, W},
         {0, 0, 0, 0}},
        {"Normal, Normal alternates on every commit",
         {Chain(Type::Sequence), Chain(Type::Sequence)},
         {W, M, W, W},
         {0, 1, 0, 1, 0}},
        {"Limited serves at most two wins",
         {Chain(Type::Sequence, Use::Limited, 2), Chain(Type::Sequence)},
         {W, W, W, W, W},
         {0, 1, 0, 1, 1, 1}},
        {"Limited hands over on many losses without counting them",
         {Chain(Type::Sequence, Use::Limited, 2), Chain(Type::Sequence)},
         {M, W, M, W, W},
         {0, 1, 0, 1, 0, 1}},
        {"the third plain loss in a row commits",
         {Chain(Type::Sequence), Chain(Type::Sequence)},
         {L, L, L},
         {0, 0, 0, 1}},
    };
    for (const PlaylistCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counters and the chain index left by one case would shift the starting chain of the
        // next.
        Store().DeleteAll();
        EXPECT_EQ(ChainsInUse(c.chains, c.outcomes), c.chainsInUse);
    }
}

TEST_F(RandomObjectTest, AtFirstChainCountsItsWinsThenServesTheNextKind) {
    const std::vector<RandomChain> chains = {Chain(Type::Sequence, Use::AtFirst, 3), Chain(Type::Seed)};
    std::vector<int> counters;
    std::vector<std::string> kinds;
    for (int run = 0; run < 5; ++run) {
        kinds.push_back(LoadDynamic({ObjectA(chains)}).GetIRandom("A")->GetInfo());
        Win();
        counters.push_back(Counter(0));
    }
    // The counter rises with each win of chain 0 and stops at 3, when the seeded chain takes over.
    // That chain has no use limit set, and its own counter stays at 0.
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"SequenceRandom", "SequenceRandom", "SequenceRandom",
                                               "SeedRandom", "SeedRandom"}));
    EXPECT_EQ(Counter(1), 0);
}

TEST_F(RandomObjectTest, PlainLossRepeatsTheRunExactly) {
    const std::vector<RandomChain> chains = {Chain(Type::Sequence), Chain(Type::Seed)};
    std::vector<int> runs[2];
    // Two plain losses stay below the third in a row that would commit, so no position is stored
    // and the second run starts from the same place.
    for (auto& values : runs) {
        DynamicRandom& random = LoadDynamic({ObjectA(chains)});
        for (int i = 0; i < 4; ++i)
            values.push_back(random.GetValue("A", true));
        Lose();
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(Store().HasKey(INDEX_KEY));
    EXPECT_FALSE(Store().HasKey("RuRezSequenceRandomIndexA"));
}

TEST_F(RandomObjectTest, ChainIndexMovesOnceWhenSetupAndCommitBothMoveIt) {
    // Chain 1 can never serve, so setting up from the stored index 1 already moves the index to 2.
    Store().SetInt(INDEX_KEY, 1);
    const std::vector<RandomChain> chains = {Chain(Type::Sequence), Chain(Type::Sequence, Use::AtFirst, 0),
                                             Chain(Type::Sequence)};
    LoadDynamic({ObjectA(chains)}).GetValue("A", true);
    EXPECT_EQ(A().currentChainIndex, 2);
    EXPECT_EQ(Store().GetInt(INDEX_KEY, -1), 2);
    Win();
    // Setup has already taken the step from 1 to 2, so the win must not add another. The store and
    // the object still agree on 2.
    EXPECT_EQ(Store().GetInt(INDEX_KEY, -1), 2);
    EXPECT_EQ(A().currentChainIndex, 2);
}

TEST_F(RandomObjectTest, NoChainLeftToServeKeepsTheCurrentChainAndLogs) {
    for (const Type selectWay : {Type::Sequence, Type::Seed}) {
        SCOPED_TRACE(static_cast<int>(selectWay));
        Store().DeleteAll();
        // Each chain may win once, so two wins use up both and later commits find no chain to
        // take.
        const std::vector<RandomChain> chains = {Chain(Type::Sequence, Use::AtFirst, 1),
                                                 Chain(Type::Sequence, Use::AtFirst, 1)};
        const int errorsBefore = LogsContaining("RandomObject 'A': no chain accepts the next level");
        for (int run = 0; run < 4; ++run) {
            DynamicRandom& random = LoadDynamic({ObjectA(chains, selectWay)});
            const int value = random.GetValue("A", true);
            EXPECT_TRUE(value >= 0 && value < 5) << value;
            const int inUse = A().currentChainIndex;
            Win();
            // The win of run 0 is left out because it still moves to the other, unused chain.
            if (run > 0) {
                EXPECT_EQ(A().currentChainIndex, inUse);
            }
        }
        // The wins of runs 1, 2 and 3 each log the error. This is a lower bound, so further
        // messages from the same runs do no harm.
        EXPECT_GE(LogsContaining("RandomObject 'A': no chain accepts the next level") - errorsBefore, 3);
    }
}

TEST_F(RandomObjectTest, UsedUpChainsMoveNoStoredPositionSoLossesReplayTheSameChain) {
    const LevelOutcome W = LevelOutcome::Win;
    const LevelOutcome L = LevelOutcome::Lose;
    const std::vector<RandomChain> chains = {Chain(Type::Sequence, Use::AtFirst, 1),
                                             Chain(Type::Sequence, Use::AtFirst, 1)};
    EXPECT_EQ(ChainsInUse(chains, {W, W}), (std::vector<int>{0, 1, 1}));
    const int index = Store().GetInt(INDEX_KEY, -1);
    // The store is kept from the call above, so both chains are used up already. The third loss in
    // a row would normally move the playlist, but with no chain to accept the level both the chain
    // and the stored index stay.
    EXPECT_EQ(ChainsInUse(chains, {L, L, L, L}), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Store().GetInt(INDEX_KEY, -1), index);
}

TEST_F(RandomObjectTest, UnknownTagRaisesAndChangesNothing) {
    DynamicRandom& random = LoadDynamic({ObjectA({Chain(Type::Sequence)})});
    EXPECT_THROW(random.GetValue("B", true), std::invalid_argument);
    EXPECT_THROW(random.GetInitialValue("B", true), std::invalid_argument);
    // Tags are compared with case, so "a" does not find "A".
    EXPECT_THROW(random.GetIRandom("a"), std::invalid_argument);
    // A failed lookup must not set up another object; the request below still starts the walk at
    // 0.
    EXPECT_FALSE(A().isSetuped);
    EXPECT_EQ(random.GetValue("A", true), 0);
}

TEST_F(RandomObjectTest, GlobalRandomFailsOnTheFirstRequest) {
    struct Case {
        const char* name;
        RandomObject object;
    };
    // GlobalRandom is tried both as the source of a chain and as the way to choose between chains.
    const Case cases[] = {
        {"GlobalRandom chain", ObjectA({Chain(Type::GlobalRandom)})},
        {"GlobalRandom chain selection", ObjectA({Chain(Type::Sequence)}, Type::GlobalRandom)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(LoadDynamic({c.object}).GetValue("A", true), platform::NotImplemented);
    }
}

TEST_F(RandomObjectTest, ObjectWithoutChainsCannotBeSetUp) {
    DynamicRandom& random = LoadDynamic({ObjectA({})});
    EXPECT_THROW(random.GetValue("A", true), std::logic_error);
    // The flag stays false after the failure, so the object does not pass for one that is ready.
    EXPECT_FALSE(A().isSetuped);
}

TEST_F(RandomObjectTest, ChainsUseTheirOwnDetailsOnlyWhenLocal) {
    // Both chains carry the same range of their own and differ only in useLocal. The second must
    // fall back to the object's range, which starts at 0.
    RandomChain local = Chain(Type::Sequence);
    local.useLocal = true;
    local.randomDetails = RandomDetails(10, 20, false, false);
    RandomChain shared = Chain(Type::Sequence);
    shared.randomDetails = RandomDetails(10, 20, false, false);
    LoadDynamic({ObjectA({local, shared})});
    EXPECT_EQ(A().randomChains[0].IRandom()->randomDetails.min, 10);
    EXPECT_EQ(A().randomChains[1].IRandom()->randomDetails.min, 0);
    EXPECT_EQ(A().randomChains[1].IRandom()->tag(), "A");
}

TEST_F(RandomObjectTest, SetCurrentChainValueReplacesOnlyAChainOfTheSameTag) {
    LoadDynamic({ObjectA({Chain(Type::Sequence)}), RandomObject("B", RandomDetails(0, 5, false, false),
                                                                Type::Sequence, {Chain(Type::Sequence)})});
    RandomObject& b = *DynamicRandom::inst()->RandomObjects().at(1);
    RandomChain sameTag;
    // The replacements use AtFirst and Limited while the current chain is Normal, so useType alone
    // tells which chain is in place.
    sameTag.Initialize(0, A(), Type::Seed, RandomDetails(0, 3, true, false), Use::AtFirst, 2);
    RandomChain otherTag;
    otherTag.Initialize(0, b, Type::Seed, RandomDetails(0, 3, true, false), Use::Limited, 2);

    A().SetCurrentChainValue(otherTag);
    EXPECT_EQ(A().GetCurrentChain().useType, Use::Normal);
    A().SetCurrentChainValue(sameTag);
    EXPECT_EQ(A().GetCurrentChain().useType, Use::AtFirst);
    // The source is replaced along with the settings: the chain was a sequence before.
    EXPECT_EQ(A().GetCurrentChain().IRandom()->GetInfo(), "SeedRandom");
}

} // namespace
} // namespace gatecrash::testing
