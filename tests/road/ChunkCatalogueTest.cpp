/*
 * Checks which orders, collections and templates a level gets, and how wins and losses shift that
 * choice between loads. A case loads a road, or opens a class by hand after a load that builds
 * nothing, makes its requests, then ends the level with Win() or Lose(). Positions pass to the
 * next load through the store. A win commits at once, while losses commit at the third in a row,
 * so a single loss replays the level. Requests must come between the load and the result, because
 * a commit moves only what the level asked for.
 */
#include "support/RoadFixture.h"

using namespace gatecrash;
using ChunkClass = ChunkManager::ChunkClass;
using OrderType = ChunkManager::ChunksOrder::OrderType;

namespace {

constexpr bool WON = true;
constexpr bool LOST = false;
// The order matters: ChunkTypes() is expected to list the kinds in this sequence, between Start
// and End.
const std::vector<std::string> KINDS = {"Mobs", "Obs", "Road", "Enemy", "Mixed"};

class ChunkCatalogueTest : public gatecrash::testing::RoadFixture {
protected:
    void SetUp() override { WriteCatalogue(KINDS); }

    // A load that builds nothing, for driving catalogue records by hand.
    void LoadLevelOnly() {
        LoadRoad([](ChunkManager& chunks) { chunks.initializeWay = ChunkManager::InitializeWay::Stop; });
    }
    static std::vector<std::string> Take(ChunkClass& chunkClass, int count) {
        std::vector<std::string> assets;
        for (int i = 0; i < count; ++i) {
            const auto reference = chunkClass.GetChunkReferences();
            // A request that cannot be served becomes "none", so it shows up as a mismatch at its
            // own place in the list.
            assets.push_back(reference ? reference->asset : "none");
        }
        return assets;
    }
    // The order index each of `levels` loads plays, each load ending in a win or a loss.
    std::vector<int> PlayedOrders(int levels, const Setup& setup, bool win) {
        std::vector<int> played;
        for (int level = 0; level < levels; ++level) {
            // Positions outlast the load in the store, so a second call within one test carries on
            // where the first stopped.
            played.push_back(LoadRoad(setup).orderIndex);
            if (win)
                Win();
            else
                Lose();
        }
        return played;
    }
};

TEST_F(ChunkCatalogueTest, CollectionsRotateOncePerCommitAndStrideGrowsOnWrap) {
    // Counting from 0, request n takes collection (start + n * stride) mod 3. Each win adds one to
    // the start; the third wraps it to 0 and raises the stride to 2, so the fourth row asks for 0,
    // 2 and 4 mod 3 = 1, which gives a, c, b.
    const std::vector<std::vector<std::string>> expected = {
        {"a", "b", "c"}, {"b", "c", "a"}, {"c", "a", "b"}, {"a", "c", "b"}, {"b", "a", "c"}};
    for (std::size_t commit = 0; commit < expected.size(); ++commit) {
        LoadLevelOnly();
        ChunkClass kind = Class("K", {{"A", {"a"}}, {"B", {"b"}}, {"C", {"c"}}});
        EXPECT_EQ(Take(kind, 3), expected[commit]) << "after " << commit << " commits";
        EXPECT_EQ(kind.RequestIndex(), 3);
        Win();
    }
}

TEST_F(ChunkCatalogueTest, TemplatesRotateOncePerCommitAndLossesReplay) {
    // The opening loss commits nothing, so the second run repeats t0, t1. Its win moves the start
    // to 1, and the next win wraps it back to 0.
    const std::pair<bool, std::vector<std::string>> runs[] = {
        {false, {"t0", "t1"}}, {true, {"t0", "t1"}}, {true, {"t1", "t0"}}, {false, {"t0", "t1"}}};
    for (const auto& [won, assets] : runs) {
        LoadLevelOnly();
        ChunkClass kind = Class("K", {{"T", {"t0", "t1"}}});
        EXPECT_EQ(Take(kind, 2), assets);
        if (won)
            Win();
        else
            Lose();
    }
}

TEST_F(ChunkCatalogueTest, OnlyClassesThatGaveAChunkMoveAndByOneEach) {
    LoadLevelOnly();
    ChunkClass used = Class("Used", {{"U1", {"u"}}, {"U2", {"u"}}, {"U3", {"u"}}});
    ChunkClass idle = Class("Idle", {{"I", {"i"}}});
    // Five requests pass the end of three collections. Moving by the number of requests would
    // store 5 mod 3 = 2; the expected 1 shows that a win moves the class by a single step.
    Take(used, 5);
    Win();
    EXPECT_EQ(Store().GetInt("UsedchunkCollectionIndex", -1), 1);
    EXPECT_FALSE(Store().HasKey("IdlechunkCollectionIndex"));
    EXPECT_FALSE(Store().HasKey("IcurrentChunkIndex"));
}

TEST_F(ChunkCatalogueTest, RequestsThatCannotBeServedAnswerNoneWithAnError) {
    LoadLevelOnly();
    ChunkClass empty = Class("Empty", {});
    ChunkClass hollow = Class("Hollow", {{"H", {}}});
    ChunkClass tagged = Class("Tagged", {{"A", {"a"}}, {"B", {"b"}}});
    EXPECT_EQ(empty.GetChunkReferences(), std::nullopt);
    EXPECT_EQ(hollow.GetChunkReferences(), std::nullopt);
    EXPECT_EQ(tagged.GetChunkReferences("Z"), std::nullopt);
    // The tag overrides the rotation: an untagged first request would have given a.
    EXPECT_EQ(tagged.GetChunkReferences("B")->asset, "b");
    EXPECT_EQ(tagged.RequestIndex(), 1) << "failed requests are not counted";
    for (const char* line : {"ChunkManager: chunk class 'Empty' has no collections",
                             "ChunkManager: collection 'H' of chunk class 'Hollow' has no templates",
                             "ChunkManager: chunk class 'Tagged' has no collection tagged 'Z'"})
        EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error, line)) << line;
}

TEST_F(ChunkCatalogueTest, DefaultOrdersCycleOverWinsAndOverRunsOfLosses) {
    EXPECT_EQ(PlayedOrders(7, nullptr, WON), (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
    // Seven wins over five orders leave the position at 2, so the losses start there. Order 2 is
    // replayed until its third loss commits, and then order 3 gets its own three levels.
    EXPECT_EQ(PlayedOrders(6, nullptr, LOST), (std::vector<int>{2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(Store().GetInt("SelectorchunksOrderIndexmax"), 5);
    // The order position is not auto-saving, so the commit that moves auto-saving spaces leaves it
    // alone and it has to be moved separately.
    EXPECT_EQ(Store().GetInt("SelectorchunksOrderIndexautoSave"), 0);
}

TEST_F(ChunkCatalogueTest, PlainLossRebuildsTheSameRoadAndAWinMovesEverything) {
    LoadRoad();
    const auto first = Fingerprint();
    Lose();
    LoadRoad();
    EXPECT_EQ(Fingerprint(), first);
    Win();
    LoadRoad();
    EXPECT_EQ(Chunks().orderIndex, 1);
    // The first level drew from collections A and B of Mobs and Obs, template 0 each time. After
    // the win both classes start at B and each used collection at template 1, hence MobsB1 and
    // then MobsA1. Road and Enemy were not asked for, so they still begin at A0.
    EXPECT_EQ(ChunkNames(), (std::vector<std::string>{"MobsB1", "ObsB1", "MobsA1", "RoadA0", "EnemyA0"}));
}

TEST_F(ChunkCatalogueTest, AtFirstOrderServesItsIterationsThenIsSkippedForGood) {
    const Setup atFirst = [](ChunkManager& chunks) {
        chunks.orders[0].orderType = OrderType::AtFirst;
        chunks.orders[0].iteration = 2;
    };
    // Order 0 holds the position for its two iterations. When the rotation comes round again at
    // the seventh level, it is passed over and order 1 plays instead.
    EXPECT_EQ(PlayedOrders(8, atFirst, WON), (std::vector<int>{0, 0, 1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(Store().GetInt("ChunksOrder0currentIterate"), 2);
}

TEST_F(ChunkCatalogueTest, LimitedOrderMovesOnAfterManyLossesWithoutCountingAServedLevel) {
    const Setup limited = [](ChunkManager& chunks) { chunks.orders[0].orderType = OrderType::Limited; };
    // The third loss moves the position to order 1, yet order 0 has no served level on record, so
    // it can still come up later.
    EXPECT_EQ(PlayedOrders(4, limited, LOST), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_FALSE(Store().HasKey("ChunksOrder0currentIterate"));
    // Order 0 returns at the fifth win and is served here. In the next round its place goes to
    // order 1.
    EXPECT_EQ(PlayedOrders(5, limited, WON), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(PlayedOrders(5, limited, WON), (std::vector<int>{1, 2, 3, 4, 1}))
        << "its one served level used it up";
}

TEST_F(ChunkCatalogueTest, UsedUpPlaylistKeepsTheCurrentOrderWithAnError) {
    const Setup twoOnce = [](ChunkManager& chunks) {
        chunks.orders = {ChunkManager::ChunksOrder({ChunkType("Mobs")}),
                         ChunkManager::ChunksOrder({ChunkType("Obs")})};
        for (auto& order : chunks.orders)
            order.orderType = OrderType::AtFirst;
    };
    // Both orders are spent after two wins, so the third level stays on order 1 instead of
    // wrapping to 0.
    EXPECT_EQ(PlayedOrders(3, twoOnce, WON), (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error,
                                "ChunkManager: every chunk order is used up; using order 1"));
    EXPECT_EQ(ChunkNames().size(), 1u);
}

TEST_F(ChunkCatalogueTest, UsedUpPlaylistMovesNoStoredPositionSoLossesReplayTheSameOrder) {
    const Setup threeOnce = [](ChunkManager& chunks) {
        for (auto& order : chunks.orders)
            order.orderType = OrderType::AtFirst;
        chunks.orders.resize(3);
    };
    EXPECT_EQ(PlayedOrders(3, threeOnce, WON), (std::vector<int>{0, 1, 2}));
    const int start = Store().GetInt("chunksOrderIndexcurrentSelectionIndex", -1);
    const int stride = Store().GetInt("chunksOrderIndexselectionIndexSpace", -1);
    // Four losses include the third in a row, which would normally move the position. With no
    // order left to move to, the start and stride must stay as they were.
    EXPECT_EQ(PlayedOrders(4, threeOnce, LOST), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(Store().GetInt("chunksOrderIndexcurrentSelectionIndex", -1), start);
    EXPECT_EQ(Store().GetInt("chunksOrderIndexselectionIndexSpace", -1), stride);
}

TEST_F(ChunkCatalogueTest, UnknownKindIsSkippedAndTheRestIsBuilt) {
    LoadRoad([](ChunkManager& chunks) {
        chunks.orders = {
            ChunkManager::ChunksOrder({ChunkType("Mobs"), ChunkType("Ghost"), ChunkType("Obs")})};
    });
    EXPECT_EQ(ChunkNames(), (std::vector<std::string>{"MobsA0", "ObsA0"}));
    EXPECT_TRUE(
        Logs().Contains(platform::LogLevel::Error, "ChunkManager: no chunk class 'Ghost'; chunk 1 skipped"));
}

TEST_F(ChunkCatalogueTest, LevelContainsEnemyWhenAChunkIsOfThatKind) {
    EXPECT_FALSE(LoadRoad().IsLevelContainEnemy());
    Win();
    ChunkManager& second = LoadRoad();
    EXPECT_TRUE(second.IsLevelContainEnemy());
    // Emptying the list after the first answer shows that later calls no longer look at the
    // chunks.
    second.levelChunks.clear();
    EXPECT_TRUE(second.IsLevelContainEnemy()) << "the answer is cached";
}

TEST_F(ChunkCatalogueTest, ChunkTypesListStartEachClassAndEnd) {
    ChunkManager& chunks = LoadRoad();
    // This call fills the static list that ChunkTypes() returns, so it has to come first.
    chunks.StringInArray();
    EXPECT_EQ(ChunkType::ChunkTypes(),
              (std::vector<std::string>{"Start", "Mobs", "Obs", "Road", "Enemy", "Mixed", "End"}));
}

} // namespace
