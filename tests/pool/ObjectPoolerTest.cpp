/*
 * Checks, through scenes built from JSON, how a pooler fills its queues at load, which object a
 * spawn hands out, and what a return does to an object's parent, pose and activity. Tests join
 * PoolJson entries, turn them into a live component with MakePooler, and compare the order shown
 * by Queue with the pointers that spawning gives back. Queue finds its pooler through
 * ObjectPooler::init(), so it reads the registered pooler, which need not be the one made last.
 * The PoolProbe on the Coin template records an object's state at the moment of its notice, which
 * exposes the order of steps inside one spawn or return.
 */
#include "PoolFixture.h"
#include "math/MathTestSupport.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace gatecrash::testing {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

class ObjectPoolerTest : public PoolFixture {};

// The tolerance absorbs float rounding from moving positions through parent transforms. A failure
// is reported at the check in here, not at the caller.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_TRUE(platform::VectorNear(expected, actual, 1e-4f));
}

TEST_F(ObjectPoolerTest, FillsEachPoolUnderItsOwnHolder) {
    // The first pool's tag differs from its template's name, so the checks can tell the holder,
    // which is named after the tag, from the objects in it, which are named after the template.
    ObjectPooler& pooler =
        MakePooler(PoolJson("Coins", "Coin", 2, true) + "," + PoolJson("Plain", "Plain", 1, false));
    ASSERT_EQ(ObjectPooler::init(), &pooler);
    ASSERT_EQ(pooler.GetTransform().ChildCount(), 2);
    for (const auto& [tag, name, count] : {std::tuple{"Coins", "Coin", 2}, std::tuple{"Plain", "Plain", 1}}) {
        SCOPED_TRACE(tag);
        const ObjectPooler::Pool& pool = *std::find_if(pooler.pools.begin(), pooler.pools.end(),
                                                       [&](const auto& p) { return p.tag == tag; });
        ASSERT_TRUE(pool.parent);
        EXPECT_EQ(pool.parent->GetSceneObject().GetName(), tag);
        EXPECT_EQ(pool.parent->Parent(), &pooler.GetTransform());
        const auto queue = Queue(tag);
        ASSERT_EQ(static_cast<int>(queue.size()), count);
        for (SceneObject* object : queue) {
            EXPECT_EQ(object->GetName(), name);
            EXPECT_FALSE(object->ActiveSelf());
            EXPECT_EQ(object->GetTransform().Parent(), pool.parent.Get());
        }
    }
}

TEST_F(ObjectPoolerTest, CyclingPoolWalksRoundEvenWhileObjectsAreOut) {
    ObjectPooler& pooler = MakePooler(PoolJson("Coins", "Coin", 3, true));
    // Queue returns a copy, so this keeps the order at fill time while the spawns below rotate the
    // real queue.
    const auto filled = Queue("Coins");
    std::vector<SceneObject*> handed;
    for (int i = 0; i < 4; ++i)
        handed.push_back(pooler.SpawnFromPool("Coins"));
    // Each spawn takes the front object and puts it at the back at once. Starting from 0, 1, 2,
    // the fourth call therefore meets 0 again although nobody returned it, and the queue ends as
    // 1, 2, 0.
    EXPECT_EQ(handed, (std::vector{filled[0], filled[1], filled[2], filled[0]}));
    EXPECT_TRUE(handed[0]->ActiveSelf());
    // The spawn notice runs again on an object that is still out, so whatever a component does in
    // it must bear being repeated.
    EXPECT_EQ(handed[0]->GetComponent<PoolProbe>()->spawns, 2);
    EXPECT_EQ(Queue("Coins"), (std::vector{filled[1], filled[2], filled[0]}));
}

TEST_F(ObjectPoolerTest, EmptyCyclingPoolKeepsItsFirstInstance) {
    // With size 0 nothing is made at load, so the first spawn has to create the object. That
    // object then enters the queue, and the pool goes on as a cycling pool of one.
    ObjectPooler& pooler = MakePooler(PoolJson("Coins", "Coin", 0, true));
    SceneObject* first = pooler.SpawnFromPool("Coins");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Coin");
    EXPECT_EQ(pooler.SpawnFromPool("Coins"), first);
    EXPECT_EQ(pooler.SpawnFromPool("Coins"), first);
    EXPECT_EQ(Queue("Coins"), std::vector{first});
}

TEST_F(ObjectPoolerTest, NonCyclingPoolGrowsAndQueuesWhatComesBack) {
    // A non-cycling pool gives up its queue entry on a spawn. With size 1, the first spawn empties
    // the queue and the second has to make a new object from the template.
    ObjectPooler& pooler = MakePooler(PoolJson("Coins", "Coin", 1, false));
    SceneObject* pooled = Queue("Coins").front();
    SceneObject* first = pooler.SpawnFromPool("Coins");
    SceneObject* second = pooler.SpawnFromPool("Coins");
    EXPECT_EQ(first, pooled);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, pooled);
    EXPECT_EQ(second->GetName(), "Coin");
    EXPECT_TRUE(Queue("Coins").empty());

    pooler.ReturnToPool(*first, "Coins", true, true);
    // The last argument decides whether the object is switched off. With false it joins the queue
    // while still active.
    pooler.ReturnToPool(*second, "Coins", true, false);
    EXPECT_EQ(Queue("Coins"), (std::vector{first, second}));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    // Nothing guards against a second return: the object is queued twice.
    pooler.ReturnToPool(*first, "Coins", true, true);
    EXPECT_EQ(Queue("Coins").size(), 3u);
}

TEST_F(ObjectPoolerTest, ReturnReparentsUnderTheHolderAsAsked) {
    // The coin is put at local (1, 2, 3) under a parent at (5, 0, 0), so its world position is (6,
    // 2, 3). Keeping the world pose leaves it there. Otherwise the local position is kept under
    // the holder at (0, 0, 10), which gives (1, 2, 13).
    ObjectPooler& pooler = MakePooler(PoolJson("Coins", "Coin", 1, true));
    pooler.GetTransform().SetPosition({0, 0, 10});
    SceneObject& elsewhere = Create("Elsewhere");
    elsewhere.GetTransform().SetPosition({5, 0, 0});
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld);
        SceneObject* coin = pooler.SpawnFromPool("Coins", &elsewhere.GetTransform());
        coin->GetTransform().SetLocalPosition({1, 2, 3});
        pooler.ReturnToPool(*coin, "Coins", keepWorld, true);
        EXPECT_EQ(coin->GetTransform().Parent(), pooler.pools[0].parent.Get());
        ExpectNear(coin->GetTransform().Position(), keepWorld ? Vector3(6, 2, 3) : Vector3(1, 2, 13));
        auto* probe = coin->GetComponent<PoolProbe>();
        // The return notice comes before the object is switched off, so a component can still act
        // on an active object.
        EXPECT_TRUE(probe->activeAtReturn);
        EXPECT_FALSE(coin->ActiveSelf());
    }
    // A cycling pool keeps its object queued while it is out, so neither of the two returns may
    // add it a second time.
    EXPECT_EQ(Queue("Coins").size(), 1u);
}

TEST_F(ObjectPoolerTest, PlacedSpawnsKeepOrSetTheWorldPoseBeforeTheNotice) {
    // With one object in a cycling pool, each spawn gives the same coin, so a single probe can
    // follow all three calls.
    ObjectPooler& pooler = MakePooler(PoolJson("Coins", "Coin", 1, true));
    pooler.GetTransform().SetPosition({0, 3, 0});
    SceneObject& holder = Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    holder.GetTransform().SetEulerAngles({0, 90, 0});
    const Quaternion turn = Quaternion::Euler({0, 45, 0});

    SceneObject* coin = pooler.SpawnFromPool("Coins", &holder.GetTransform());
    auto* probe = coin->GetComponent<PoolProbe>();
    EXPECT_EQ(coin->GetTransform().Parent(), &holder.GetTransform());
    // Spawning with only a parent keeps the world pose. The coin stays at (0, 3, 0), where the
    // moved pooler had put it, although its new parent is shifted and turned.
    ExpectNear(coin->GetTransform().Position(), Vector3(0, 3, 0));
    EXPECT_TRUE(probe->activeAtSpawn);
    ExpectNear(probe->positionAtSpawn, Vector3(0, 3, 0));

    // Without a parent argument the coin stays under the holder from the last spawn. The position
    // is still meant in world space: taken as local, it would be shifted and turned by the holder.
    pooler.SpawnFromPool("Coins", {1, 2, 3}, turn);
    EXPECT_EQ(coin->GetTransform().Parent(), &holder.GetTransform());
    ExpectNear(probe->positionAtSpawn, Vector3(1, 2, 3));

    SceneObject& other = Create("Other");
    pooler.SpawnFromPool("Coins", {4, 5, 6}, turn, &other.GetTransform());
    EXPECT_EQ(coin->GetTransform().Parent(), &other.GetTransform());
    ExpectNear(probe->positionAtSpawn, Vector3(4, 5, 6));
    // The probe reads the pose inside the notice, so this also shows that the rotation is set
    // before the notice goes out.
    EXPECT_LT(Quaternion::Angle(probe->rotationAtSpawn, turn), 1e-3f);
    EXPECT_EQ(probe->spawns, 3);
}

TEST_F(ObjectPoolerTest, TypedSpawnAnswersTheComponent) {
    ObjectPooler& pooler =
        MakePooler(PoolJson("Coins", "Coin", 1, true) + "," + PoolJson("Plain", "Plain", 1, true));
    PoolProbe* probe = pooler.SpawnFromPool<PoolProbe>("Coins");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->spawns, 1);
    // A missing component gives null, but the object has been spawned all the same, as the active
    // object in the queue shows below. A caller that gets null here has still used up a spawn.
    EXPECT_EQ(pooler.SpawnFromPool<PoolProbe>("Plain"), nullptr);
    EXPECT_TRUE(Queue("Plain").front()->ActiveSelf());
}

TEST_F(ObjectPoolerTest, UnknownTagWarnsAndHandsOutNothing) {
    ObjectPooler& pooler = MakePooler(PoolJson("Coins", "Coin", 1, false));
    SceneObject& stray = Create("Stray");
    // Each entry runs one operation on a tag that has no pool and answers true if it came back
    // empty-handed or, for the return, left the object as it was.
    const std::vector<std::function<bool()>> operations = {
        [&] { return pooler.SpawnFromPool("Gems") == nullptr; },
        [&] { return pooler.SpawnFromPool<PoolProbe>("Gems") == nullptr; },
        [&] { return pooler.SpawnFromPool("Gems", &stray.GetTransform()) == nullptr; },
        [&] { return pooler.SpawnFromPool("Gems", Vector3(1, 1, 1), Quaternion::Identity()) == nullptr; },
        [&] {
            return pooler.SpawnFromPool("Gems", Vector3(1, 1, 1), Quaternion::Identity(),
                                        &stray.GetTransform()) == nullptr;
        },
        [&] { return pooler.ObjectPool("Gems") == nullptr; },
        [&] {
            pooler.ReturnToPool(stray, "Gems", true, true);
            return stray.ActiveSelf() && stray.GetTransform().Parent() == nullptr;
        },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        // Counting before and after ties one new warning to each operation, whatever the earlier
        // ones have logged.
        const int before = Logs().Count("Pool with tag 'Gems' doesn't excist.");
        EXPECT_TRUE(operations[i]());
        EXPECT_EQ(Logs().Count("Pool with tag 'Gems' doesn't excist."), before + 1);
    }
    EXPECT_EQ(Queue("Coins").size(), 1u);
    EXPECT_EQ(pooler.ObjectPool("Coins")->size(), 1u);
}

TEST_F(ObjectPoolerTest, DestroyedObjectsAreSkipped) {
    // Destroying the first object leaves its entry in the queue. The first spawn passes over that
    // entry to the second object, and the next finds nothing left and makes a new one.
    ObjectPooler& pooler = MakePooler(PoolJson("Coins", "Coin", 2, false));
    const auto filled = Queue("Coins");
    Scene().DestroyImmediate(*filled[0]);
    EXPECT_EQ(pooler.SpawnFromPool("Coins"), filled[1]);
    SceneObject* fresh = pooler.SpawnFromPool("Coins");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetName(), "Coin");
}

TEST_F(ObjectPoolerTest, UnusableTemplateHandsOutNothing) {
    // This gives two kinds of unusable template: "Pair" has two root objects where one is needed,
    // and "Missing" was never written.
    WriteContent("bundles/pool/Pair.json", R"({ "objects": [ { "name": "A" }, { "name": "B" } ] })");
    ObjectPooler& pooler =
        MakePooler(PoolJson("Ghosts", "Missing", 2, true) + "," + PoolJson("Pairs", "Pair", 2, false));
    for (const char* tag : {"Ghosts", "Pairs"}) {
        SCOPED_TRACE(tag);
        // Queue looks the tag up with at(), so this passes only if the pool is registered with an
        // empty queue, unlike an unknown tag.
        EXPECT_TRUE(Queue(tag).empty());
        EXPECT_EQ(pooler.SpawnFromPool(tag), nullptr);
        EXPECT_EQ(pooler.SpawnFromPool<PoolProbe>(tag), nullptr);
    }
}

TEST_F(ObjectPoolerTest, DuplicateTagFillsOnlyTheFirstPool) {
    // The two entries differ in template and size, so one holder with a single "Coin" rules out
    // both merging and overwriting.
    ObjectPooler& pooler =
        MakePooler(PoolJson("Coins", "Coin", 1, true) + "," + PoolJson("Coins", "Plain", 2, true));
    EXPECT_EQ(Logs().Count("Pool with tag 'Coins' is declared twice; only the first one is filled."), 1);
    EXPECT_EQ(pooler.GetTransform().ChildCount(), 1);
    ASSERT_EQ(Queue("Coins").size(), 1u);
    EXPECT_EQ(Queue("Coins").front()->GetName(), "Coin");
}

TEST_F(ObjectPoolerTest, OnePoolerPerSceneUntilItIsGone) {
    ObjectPooler& first = MakePooler(PoolJson("Coins", "Coin", 1, true));
    ObjectPooler& second = MakePooler(PoolJson("Coins", "Coin", 1, true), "Second");
    // The reference turns false once its object is destroyed, so the object can be tested after
    // the step without touching a dead pointer.
    platform::Ref<SceneObject> secondObject(&second.GetSceneObject());
    EXPECT_EQ(ObjectPooler::init(), &first);
    // The surplus pooler fills no pools, and its object lasts until the next step.
    EXPECT_EQ(secondObject->GetTransform().ChildCount(), 0);
    Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ObjectPooler::init(), &first);

    // Destroying the registered pooler frees its place, so init() answers null until another
    // pooler is loaded.
    Scene().DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(ObjectPooler::init(), nullptr);
    ObjectPooler& next = MakePooler(PoolJson("Coins", "Coin", 1, true), "Next");
    EXPECT_EQ(ObjectPooler::init(), &next);
    EXPECT_EQ(Queue("Coins").size(), 1u);
}

// A size typed as the largest int would fill memory for ever; the pool stops at its ceiling and says so.
TEST_F(ObjectPoolerTest, PoolSizeHasACeiling) {
    MakePooler(PoolJson("Plain", "Plain", 2147483647, true));
    // The message below spells out 10000, so a change to MAX_POOL_SIZE needs the same change
    // there.
    EXPECT_EQ(static_cast<int>(Queue("Plain").size()), ObjectPooler::MAX_POOL_SIZE);
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error,
                                "Pool with tag 'Plain' has size 2147483647; only 10000 objects are made."));
}

} // namespace
} // namespace gatecrash::testing
