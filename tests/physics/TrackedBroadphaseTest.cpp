#include "platform/physics/TrackedBroadphase.h"
#include "support/CollisionScene.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <vector>

namespace gatecrash::testing {
namespace {

using platform::TrackedBroadphase;

// A crowd running down a road between rows of static boxes, in a collision world of its own broadphase. Some
// runners stop for a while (their boxes settle into the tree of fixed objects and come back out), some jump
// far ahead, a few are wide enough to meet many boxes at once, and the crowd passes through the boxes on the
// verges. `Gathered`: each step's moves are made together (see TrackedBroadphase::Gather).
template <class Broadphase, bool Gathered = false> class Crowd {
public:
    static constexpr int RUNNERS = 240;

    Crowd() {
        scene.Add(road, {0, -0.5f, 100});
        for (int i = 0; i < 120; ++i)
            scene.Add(crate, {(i % 2 == 0 ? -3.5f : 3.5f) - 0.3f * static_cast<float>(i % 3), 0.5f,
                              1.7f * static_cast<float>(i)});
        for (int i = 0; i < RUNNERS; ++i)
            runners.push_back(
                &scene.Add(i % 40 == 0 ? static_cast<btCollisionShape&>(wide) : capsule,
                           {static_cast<float>(i % 8) - 3.5f, 1, 0.9f * static_cast<float>(i / 8)}));
    }

    void Step(int step) {
        if constexpr (Gathered) scene.Inner().Gather();
        for (int i = 0; i < RUNNERS; ++i) {
            if ((i + step / 7) % 11 == 0) continue; // resting
            const float sway = (step + i) % 40 < 20 ? 0.15f : -0.15f;
            const float bob = (step + i) % 6 < 3 ? 0.04f : -0.04f;
            const bool jump = (i * 13 + step) % 97 == 0;
            btVector3 by(sway, bob, jump ? 25.0f : 0.05f + 0.01f * static_cast<float>(i % 5));
            if (runners[i]->getWorldTransform().getOrigin().z() + by.z() > 200)
                by.setZ(-runners[i]->getWorldTransform().getOrigin().z());
            scene.Move(*runners[i], by);
        }
        if constexpr (Gathered) scene.Inner().Flush();
        scene.FindPairs();
    }

    // The pairs in their order, by the objects' ids.
    std::vector<int> Pairs() {
        std::vector<int> ids;
        const btBroadphasePairArray& pairs =
            scene.Inner().getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            ids.push_back(pairs[i].m_pProxy0->m_uniqueId);
            ids.push_back(pairs[i].m_pProxy1->m_uniqueId);
        }
        return ids;
    }

    // Both trees, node by node: their shapes, volumes and leaves.
    std::vector<unsigned char> Trees() const {
        std::vector<unsigned char> bytes;
        for (const btDbvt& set : scene.Inner().m_sets)
            Append(set.m_root, bytes);
        return bytes;
    }

    const Broadphase& Inner() const { return scene.Inner(); }

private:
    static void Append(const btDbvtNode* node, std::vector<unsigned char>& bytes) {
        if (!node) {
            bytes.push_back(0);
            return;
        }
        const auto* volume = reinterpret_cast<const unsigned char*>(&node->volume);
        bytes.insert(bytes.end(), volume, volume + sizeof(node->volume));
        if (node->isleaf()) {
            const int id = static_cast<const btBroadphaseProxy*>(node->data)->m_uniqueId;
            const auto* idBytes = reinterpret_cast<const unsigned char*>(&id);
            bytes.insert(bytes.end(), idBytes, idBytes + sizeof(id));
            return;
        }
        Append(node->childs[0], bytes);
        Append(node->childs[1], bytes);
    }

    // Before the scene, which holds objects of these shapes.
    btBoxShape road{btVector3(5, 0.5f, 110)};
    btBoxShape crate{btVector3(0.6f, 0.5f, 0.6f)};
    btCapsuleShape capsule{0.4f, 1.2f};
    btSphereShape wide{4};
    CollisionScene<Broadphase> scene;
    std::vector<btCollisionObject*> runners;
};

TEST(TrackedBroadphaseTest, RefilesExactlyAsBulletsOwnBroadphase) {
    Crowd<btDbvtBroadphase> plain;
    Crowd<TrackedBroadphase> tracked;
    Crowd<TrackedBroadphase, true> gathered;
    for (int step = 0; step < 400; ++step) {
        plain.Step(step);
        tracked.Step(step);
        gathered.Step(step);
        const std::vector<int> pairs = plain.Pairs();
        const std::vector<unsigned char> trees = plain.Trees();
        ASSERT_EQ(pairs, tracked.Pairs()) << "step " << step;
        ASSERT_EQ(trees, tracked.Trees()) << "step " << step;
        ASSERT_EQ(pairs, gathered.Pairs()) << "step " << step;
        ASSERT_EQ(trees, gathered.Trees()) << "step " << step;
    }
    // The run did take each path: boxes moved from the fixed tree back out, and new pairs were made.
    EXPECT_GT(tracked.Inner().m_sets[1].m_leaves, 121);
    EXPECT_GT(plain.Pairs().size(), 2u * Crowd<btDbvtBroadphase>::RUNNERS);
    EXPECT_EQ(plain.Inner().m_updates_done, tracked.Inner().m_updates_done);
    EXPECT_EQ(plain.Inner().m_updates_done, gathered.Inner().m_updates_done);
}

} // namespace
} // namespace gatecrash::testing
