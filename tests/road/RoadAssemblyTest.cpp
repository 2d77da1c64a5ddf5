/*
 * Checks how a road is put together from pieces, and how single pieces behave once they are in the
 * scene. The assembly tests adjust the ChunkManager through a setup function that runs before it
 * builds, then compare the result as name@z lines, where a z is the sum of the lengths and gaps
 * before that piece. In this catalogue the start piece is 4 long and a chunk 10. The later tests
 * cover the end trigger, which needs physics steps, and the Road component, which needs no
 * catalogue.
 */
#include "flow/GameState.h"
#include "platform/assets/AssetBundles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/visuals/MeshRenderer.h"
#include "road/Chunk.h"
#include "road/EndChunk.h"
#include "road/Road.h"
#include "support/RoadFixture.h"

#include <cmath>
#include <tuple>

using namespace gatecrash;
using platform::Vector3;
using Way = ChunkManager::InitializeWay;
using Lines = std::vector<std::string>;

namespace {

class RoadAssemblyTest : public gatecrash::testing::RoadFixture {
protected:
    void SetUp() override { WriteCatalogue({"Mobs", "Obs", "Road", "Enemy", "Mixed"}); }

    static Setup Gaps(Vector3 min, Vector3 max, const Setup& more = nullptr) {
        // Captured by value, because the setup runs after Gaps has returned and its arguments may
        // be gone.
        return [=](ChunkManager& chunks) {
            chunks.minFixedOffset = min;
            chunks.maxFixedOffset = max;
            if (more) more(chunks);
        };
    }
    // Two chunks placed under the manager before it builds, inactive, far down the road.
    static void PlaceTwo(ChunkManager& chunks) {
        chunks.initializeWay = Way::AddChunks;
        float z = 100;
        for (const char* asset : {"MobsA0", "ObsA0"}) {
            platform::SceneObject* chunk =
                platform::AssetBundles::Get().Instantiate(Asset(asset), &chunks.GetTransform());
            chunk->SetActive(false);
            // These positions match nothing the builder would compute, so a chunk that was left in
            // place is easy to tell from one that was moved.
            chunk->GetTransform().SetPosition({0, 0, z});
            z += 100;
        }
    }
};

TEST_F(RoadAssemblyTest, PiecesJoinEndToEndOrWithTheConfiguredGaps) {
    const Vector3 five{0, 0, 5};
    // With gaps of 5 the first chunk sits at 4 + 5 = 9 and the next at 9 + 10 + 5 = 24. Clearing
    // includeFirstChunk drops the gap after Start, so everything moves back by 5. Clearing
    // includeEndChunk drops only the gap before End, which lands at 54 + 10 = 64. In the last case
    // min and max are equal, so a first gap not pinned to the minimum is still 2.
    const std::pair<Setup, Lines> cases[] = {
        {nullptr, {"Start@0", "MobsA0@4", "ObsA0@14", "MobsB0@24", "ObsB0@34", "End@44"}},
        {Gaps(five, five), {"Start@0", "MobsA0@9", "ObsA0@24", "MobsB0@39", "ObsB0@54", "End@69"}},
        {Gaps(five, five, [](ChunkManager& c) { c.includeFirstChunk = false; }),
         {"Start@0", "MobsA0@4", "ObsA0@19", "MobsB0@34", "ObsB0@49", "End@64"}},
        {Gaps(five, five, [](ChunkManager& c) { c.includeEndChunk = false; }),
         {"Start@0", "MobsA0@9", "ObsA0@24", "MobsB0@39", "ObsB0@54", "End@64"}},
        {Gaps({0, 0, 2}, {0, 0, 2}, [](ChunkManager& c) { c.setFirstChunkAtMinOffset = false; }),
         {"Start@0", "MobsA0@6", "ObsA0@18", "MobsB0@30", "ObsB0@42", "End@54"}},
    };
    for (const auto& [setup, expected] : cases) {
        LoadRoad(setup);
        EXPECT_EQ(Fingerprint(), expected);
        // The order sets the count, and Start and End are not part of it.
        EXPECT_EQ(Chunks().chunkCount, 4);
        EXPECT_EQ(Chunks().levelChunks.size(), 4u);
    }
}

TEST_F(RoadAssemblyTest, RandomGapsStayInsideTheirBox) {
    LoadRoad(Gaps({-1, 0, 2}, {1, 0.5f, 3}));
    const auto& children = Chunks().GetTransform().Children();
    // Beginning at 2 skips the step from Start to the first chunk, which covers a length of 4
    // instead of 10.
    for (std::size_t i = 2; i < children.size(); ++i) {
        const Vector3 step = children[i]->Position() - children[i - 1]->Position();
        // A step is the chunk length plus the gap, so z lies between 12 and 13, with a small
        // tolerance for float rounding.
        EXPECT_GE(step.z, 2 + 10 - 0.001f);
        EXPECT_LE(step.z, 3 + 10 + 0.001f);
        EXPECT_LE(std::abs(step.x), 1.001f);
    }
}

TEST_F(RoadAssemblyTest, AddChunksRecordsExistingChunksAndPlacesThemOnlyWhenAsked) {
    LoadRoad(Gaps({0, 0, 5}, {0, 0, 5}, PlaceTwo));
    // Chunks that were already there do not push the end piece along: End sits at 4 + 5 = 9, as if
    // Start were the only piece before it.
    EXPECT_EQ(Fingerprint(), (Lines{"Start@0", "MobsA0@100", "ObsA0@200", "End@9"}));
    EXPECT_EQ(ChunkNames(), (Lines{"MobsA0", "ObsA0"}));
    for (const auto& chunk : Chunks().levelChunks)
        EXPECT_TRUE(chunk->GetSceneObject().ActiveSelf());

    LoadRoad(Gaps({0, 0, 5}, {0, 0, 5}, [](ChunkManager& chunks) {
        PlaceTwo(chunks);
        chunks.recalculatePositions = true;
    }));
    // When recalculated, the same chunks take up length and gaps like built ones: 9, 24, then End
    // at 39.
    EXPECT_EQ(Fingerprint(), (Lines{"Start@0", "MobsA0@9", "ObsA0@24", "End@39"}));
}

TEST_F(RoadAssemblyTest, CustomChunksFollowTheListWithoutTheCatalogue) {
    LoadRoad([](ChunkManager& chunks) {
        chunks.initializeWay = Way::Custom;
        chunks.customChunks = {Asset("ObsB1"), Asset("EnemyA0")};
    });
    EXPECT_EQ(Fingerprint(), (Lines{"Start@0", "ObsB1@4", "EnemyA0@14", "End@24"}));
    EXPECT_TRUE(Chunks().IsLevelContainEnemy());
    Win();
    // The list bypasses both the classes and the orders, so the win has no position to commit for
    // either.
    EXPECT_FALSE(Store().HasKey("ObschunkCollectionIndex"));
    EXPECT_FALSE(Store().HasKey("SelectorchunksOrderIndex"));
}

TEST_F(RoadAssemblyTest, RandomKindsUseTheConfiguredCount) {
    LoadRoad([](ChunkManager& chunks) {
        chunks.random = true;
        // Here chunkCount is an input. No order is consulted, so no space for the order position
        // is created.
        chunks.chunkCount = 7;
    });
    EXPECT_EQ(Chunks().levelChunks.size(), 7u);
    EXPECT_FALSE(Store().HasKey("SelectorchunksOrderIndex"));
}

TEST_F(RoadAssemblyTest, StopBuildsNothing) {
    LoadRoad([](ChunkManager& chunks) { chunks.initializeWay = Way::Stop; });
    // Not even the start and end pieces are placed.
    EXPECT_TRUE(Fingerprint().empty());
    EXPECT_FALSE(Chunks().IsLevelContainEnemy());
}

TEST_F(RoadAssemblyTest, BrokenPiecesAreReportedAndTheRoadGoesOn) {
    WriteChunk("Bare", "");
    LoadRoad([](ChunkManager& chunks) {
        chunks.initializeWay = Way::Custom;
        // The three entries fail differently. Bare is placed and takes up its 10 units but is left
        // out of levelChunks, Missing yields no piece and takes no room, and MobsA0 follows at 14
        // as usual.
        chunks.customChunks = {Asset("Bare"), Asset("Missing"), Asset("MobsA0")};
        chunks.endChunk.clear();
    });
    EXPECT_EQ(Fingerprint(), (Lines{"Start@0", "Bare@4", "MobsA0@14"}));
    EXPECT_EQ(ChunkNames(), (Lines{"MobsA0"}));
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error,
                                "ChunkManager: chunk 'Bare(Clone)' has no Chunk on its root"));
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error,
                                "ChunkManager: endChunk is empty; the road has no end piece"));
}

TEST_F(RoadAssemblyTest, PlayerReachingTheEndPieceStartsConfettiAndTheBoostRun) {
    LoadRoad([](ChunkManager& chunks) { chunks.initializeWay = Way::Stop; });
    Create("GameState").AddComponent<GameState>();
    std::vector<GameState::States> entered;
    // The GameState component has to exist by now, since inst is dereferenced here.
    GameState::inst->OnStateChangeEvent += [&](GameState::States state) { entered.push_back(state); };
    platform::SceneObject& end = Create("End");
    end.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
    EndChunk& trigger = end.AddComponent<EndChunk>();
    platform::SceneObject& confetti = Create("Confetti", &end.GetTransform());
    confetti.SetActive(false);
    trigger.confetti = &confetti;

    const auto arrive = [&](const char* tag, float z) {
        platform::SceneObject& body = Create(tag);
        body.SetTag(tag);
        body.GetTransform().SetPosition({0, 0, z});
        // Without gravity the body stays at the given z while the physics steps run, so the
        // overlap depends on that distance alone.
        body.AddComponent<platform::RigidBody>().SetUseGravity(false);
        body.AddComponent<platform::BoxCollider>();
        Step(3, 0.02f);
    };
    // This body sits right on the trigger, so the tag alone keeps it from firing.
    arrive("Untagged", 0);
    EXPECT_FALSE(confetti.ActiveSelf());
    EXPECT_TRUE(entered.empty());
    arrive("Player", 0.5f);
    EXPECT_TRUE(confetti.ActiveSelf());
    ASSERT_FALSE(entered.empty());
    // Only the first state is checked, because others may follow it within the same steps.
    EXPECT_EQ(entered.front(), GameState::States::BoostPlay);
    // Without a player body this is a runner train: the runners behind the first one change nothing.
    const std::size_t changes = entered.size();
    arrive("Player", 0.8f);
    EXPECT_EQ(entered.size(), changes);
}

class RoadPieceTest : public gatecrash::testing::EngineFixture {};

TEST_F(RoadPieceTest, OffsetStretchesWithTheScaleAlongZ) {
    struct Case {
        float scaleZ;
        Vector3 offset;
        Vector3 local;
        Vector3 expected;
    };
    // The result is the local position plus the offset, with z multiplied by the scale: 1 + 4 *
    // 0.5 = 3 in the last case. A z offset of 0 on a piece scaled by 3 yields the scale itself, 3,
    // while on an unscaled piece it adds nothing, so local z 3 stays 3.
    const Case cases[] = {
        {3, {0, 0, 0}, {0, 0, 0}, {0, 0, 3}},    {3, {0, 0, 2}, {0, 0, 0}, {0, 0, 6}},
        {1, {0, 0, 2}, {0, 0, 0}, {0, 0, 2}},    {1, {1, 1, 0}, {1, 2, 3}, {2, 3, 3}},
        {0.5f, {0, 0, 4}, {0, 0, 1}, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        Road& road = Create("Road").AddComponent<Road>();
        road.offset = c.offset;
        road.GetTransform().SetLocalPosition(c.local);
        road.GetTransform().SetLocalScale({1, 1, c.scaleZ});
        const Vector3 got = road.GetOffset();
        EXPECT_EQ(std::make_tuple(got.x, got.y, got.z),
                  std::make_tuple(c.expected.x, c.expected.y, c.expected.z))
            << "scale " << c.scaleZ << " offset.z " << c.offset.z;
    }
}

TEST_F(RoadPieceTest, TextureRepeatsFollowTheLengthInWholeSteps) {
    // One repeat covers 4 units of length: 20 / 4 = 5, and 13 / 4 = 3.25 becomes 3, so the texture
    // is not cut off partway.
    for (const auto& [length, repeats] : {std::pair{20.0f, 5.0f}, std::pair{13.0f, 3.0f}}) {
        platform::SceneObject& piece = Create("Road");
        piece.GetTransform().SetLocalScale({1, 1, length});
        piece.AddComponent<Road>();
        // The renderer sits on a child and is added before the first step, so it is in place when
        // the piece sets the texture scale.
        auto& renderer = Create("Surface", &piece.GetTransform()).AddComponent<platform::MeshRenderer>();
        Step();
        EXPECT_EQ(renderer.material()->mainTextureScale.y, repeats) << "length " << length;
        EXPECT_EQ(renderer.material()->mainTextureScale.x, 1);
    }
}

} // namespace
