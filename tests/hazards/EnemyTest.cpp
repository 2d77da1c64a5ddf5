/*
 * Builds an enemy from a root with collider and body, an animated model, two bones and a mesh,
 * then checks how it switches between standing and ragdoll. Creating the enemy gathers those parts
 * and sets the upright pose; a throw releases the body, wakes the bones, pushes, fades the
 * material and removes the tag. Fixture pointers refer to the parts of the enemy built last.
 */
#include "combat/Enemy.h"

#include "support/PhysicsFixture.h"

#include "platform/anim/Animator.h"
#include "platform/tween/TweenEngine.h"
#include "platform/visuals/MeshRenderer.h"

namespace gatecrash::testing {
namespace {

using namespace platform;

class EnemyTest : public PhysicsFixture {
protected:
    // The fade started by Throw is a tween, so it needs this engine to progress while a test
    // advances time.
    EnemyTest() { TweenEngine::Install(Engine()); }

    // Root (collider, body) > model (animator) > hips (> head) and the body mesh as the model's child 1.
    Enemy& MakeEnemy(float scale = 1) {
        SceneObject& root = Create("Enemy");
        root.SetTag("EnemyObs");
        root.GetTransform().SetLocalScale({scale, scale, scale});
        root.AddComponent<CapsuleCollider>();
        body = &root.AddComponent<RigidBody>();
        // Kinematic until thrown, so a test can see Throw release the body.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        SceneObject& model = Create("Model", &root.GetTransform());
        animator = &model.AddComponent<Animator>(Controller());
        bones[0] = &Create("Hips", &model.GetTransform());
        bones[1] = &Create("Head", &bones[0]->GetTransform());
        for (SceneObject* bone : bones)
            bone->AddComponent<SphereCollider>();
        // Created after the hips, which makes it the model's second child, index 1. Creating it
        // earlier would swap the two.
        renderer = &Create("Body", &model.GetTransform()).AddComponent<MeshRenderer>();
        renderer->sharedMaterial = shared;
        // Added last because the enemy looks up its parts as it is created, and no creation batch
        // delays that here.
        return root.AddComponent<Enemy>();
    }

    static AnimatorController Controller() {
        AnimatorController controller;
        controller.parameters.push_back({"FightIdle", AnimatorParameterType::Int});
        controller.layers.push_back({"Base Layer", "", {{"Idle"}}, {}});
        return controller;
    }

    std::shared_ptr<Material> shared = std::make_shared<Material>();
    RigidBody* body = nullptr;
    Animator* animator = nullptr;
    MeshRenderer* renderer = nullptr;
    SceneObject* bones[2] = {};
};

TEST_F(EnemyTest, StandsUprightWithItsPartsFoundOnCreation) {
    Enemy& enemy = MakeEnemy();
    EXPECT_EQ(enemy.rb.Get(), body);
    EXPECT_EQ(enemy.animator.Get(), animator);
    EXPECT_EQ(enemy.mainCol.Get(), enemy.GetComponent<Collider>());
    // The two bone colliders; the root's capsule is kept apart as mainCol.
    ASSERT_EQ(enemy.allCol.size(), 2u);
    for (SceneObject* bone : bones)
        EXPECT_FALSE(bone->ActiveSelf());
    EXPECT_EQ(static_cast<int>(body->Constraints()), 114);
    EXPECT_TRUE(animator->IsEnabled());
    ASSERT_NE(enemy.material, nullptr);
    EXPECT_NE(enemy.material, shared) << "the enemy fades its own material instance";
    const int idle = animator->GetInteger("FightIdle");
    EXPECT_TRUE(idle == 0 || idle == 1);
    EXPECT_EQ(idle, enemy.fightIdleIndex);
}

TEST_F(EnemyTest, RandomIdleDrawsBothPoses) {
    bool seen[2] = {};
    for (int seed = 0; seed < 40; ++seed) {
        // Seeding before each creation makes the 40 draws repeatable. The drawn index is used
        // directly on a two-element array, so it must be 0 or 1.
        Random::InitState(seed);
        seen[MakeEnemy().fightIdleIndex] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(EnemyTest, ThrowTurnsRagdollPushesFadesAndUntags) {
    Enemy& enemy = MakeEnemy();
    // Set before the throw, which starts the fade towards this colour.
    enemy.deadColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    enemy.Throw({1, 2, 3});

    EXPECT_FALSE(body->IsKinematic());
    for (SceneObject* bone : bones)
        EXPECT_TRUE(bone->ActiveSelf());
    // 112 is the upright 114 less 2, so a throw gives up part of the constraints and keeps the
    // rest.
    EXPECT_EQ(static_cast<int>(body->Constraints()), 112);
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_EQ(enemy.GetSceneObject().GetTag(), "Untagged");
    // Velocity times mass gives back the impulse, unchanged at scale 1.
    EXPECT_TRUE(ApproximatelyEqual(body->Velocity() * body->Mass(), {1, 2, 3}, 1e-4f));

    // The fade has to be complete within 0.3 s.
    Advance(0.3f);
    const Color faded = enemy.material->color;
    EXPECT_NEAR(faded.r, 0.1f, 1e-5f);
    EXPECT_NEAR(faded.g, 0.2f, 1e-5f);
    EXPECT_NEAR(faded.b, 0.3f, 1e-5f);
    EXPECT_NEAR(faded.a, 0.4f, 1e-5f);
    // Other objects using the shared material must not change colour when one enemy dies.
    EXPECT_EQ(shared->color, Color::White());
}

TEST_F(EnemyTest, ThrowImpulseScalesWithSizeCappedAtFive) {
    const struct {
        float scale;
        float factor;
    } cases[] = {{1, 1}, {5.5f, 5.5f}, {6, 5}, {7, 5}};
    // The factor equals the scale up to at least 5.5 and is 5 at scales 6 and 7. A push of 2
    // therefore gives 11 at scale 5.5 but 10 at scale 6.
    for (const auto& c : cases) {
        Enemy& enemy = MakeEnemy(c.scale);
        enemy.Throw({2, 0, 0});
        EXPECT_NEAR(body->Velocity().x * body->Mass(), 2 * c.factor, 1e-3f) << "scale " << c.scale;
        Scene().DestroyImmediate(enemy.GetSceneObject());
    }
}

TEST_F(EnemyTest, DoRagdollFalseRestoresTheUprightPose) {
    Enemy& enemy = MakeEnemy();
    enemy.Throw({0, 1, 0});
    // Undoes the pose part of the throw: bones off, animator on, and constraints back from 112 to
    // 114.
    enemy.DoRagdoll(false);
    for (SceneObject* bone : bones)
        EXPECT_FALSE(bone->ActiveSelf());
    EXPECT_EQ(static_cast<int>(body->Constraints()), 114);
    EXPECT_TRUE(animator->IsEnabled());
}

TEST_F(EnemyTest, MissingModelLogsAndThrowStillBounded) {
    SceneObject& root = Create("Bare");
    // The bare object has no body, collider, animator or renderer, so Throw has to get through
    // without any of them.
    Enemy& enemy = root.AddComponent<Enemy>();
    EXPECT_TRUE(Logs().Contains("Enemy 'Bare' has no model child."));
    enemy.Throw({1, 0, 0});
    EXPECT_EQ(root.GetTag(), "Untagged");
}

} // namespace
} // namespace gatecrash::testing
