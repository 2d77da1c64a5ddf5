/*
 * Checks a breakable box that shows a hit count, takes its effects' colours from its material and
 * bursts when the count runs out. A helper builds the box with labels, a hit effect and an
 * inactive burst, applies a test's settings and then steps once so the box can set itself up.
 * Count and colours are checked straight after that step. The hit tests drop capsules into the
 * box's trigger and let the physics run.
 */
#include "combat/BoxObstacle.h"

#include "support/PhysicsFixture.h"

#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/TextLabel3D.h"

#include <functional>
#include <set>

namespace gatecrash::testing {
namespace {

using namespace platform;

class BoxObstacleTest : public PhysicsFixture {
protected:
    // A trigger box with two count labels, a hit effect and an inactive burst with a nested, inactive system.
    BoxObstacle& MakeBox(const Color& color, const std::function<void(BoxObstacle&)>& configure = {}) {
        SceneObject& box = Box("Box", {0, 1, 0}, {2, 2, 2}, true);
        auto& renderer = box.AddComponent<MeshRenderer>();
        // Each box gets its own material, so the colour set here does not carry over to another
        // box.
        renderer.sharedMaterial = std::make_shared<Material>();
        renderer.sharedMaterial->color = color;
        auto& obstacle = box.AddComponent<BoxObstacle>();
        for (int i = 0; i < 2; ++i)
            obstacle.countText.emplace_back(Create("Label", &box.GetTransform()).AddComponent<TextLabel3D>());
        obstacle.collideEffect = &Create("Hit", &box.GetTransform()).AddComponent<ParticleSystem>();
        SceneObject& burst = Create("Burst", &box.GetTransform());
        burst.GetTransform().SetLocalPosition({0, 0.5f, 0});
        // The outer system and the nested one are both collected, so a test can check that the
        // colour reaches inactive objects at both levels.
        burstSystems.push_back(&burst.AddComponent<ParticleSystem>());
        SceneObject& sparks = Create("Sparks", &burst.GetTransform());
        burstSystems.push_back(&sparks.AddComponent<ParticleSystem>());
        sparks.SetActive(false);
        burst.SetActive(false);
        obstacle.boxDoneEffect = &burst;
        // Settings are applied before the step, because the count is drawn and the colours are set
        // when the box starts.
        if (configure) configure(obstacle);
        Step();
        return obstacle;
    }

    SceneObject& PlayerAt(const Vector3& center, std::string tag = "Player") {
        SceneObject& player = Capsule("Runner", center);
        player.SetTag(std::move(tag));
        return player;
    }

    // The list grows with each MakeBox call and does not own the systems. Read it only while the
    // boxes that were built still exist.
    std::vector<ParticleSystem*> burstSystems;
};

TEST_F(BoxObstacleTest, CountDrawsFollowTheSettings) {
    const struct {
        bool random;
        int minRange, maxRange, multiplyFactor, count;
        // A fixed box keeps a positive count such as 7, while 0 or -3 make it draw 5, 10 or 15. A
        // random box ignores its count, even 9, and draws from the range without its upper end: 1
        // to 5 gives 1 to 4, and 2 to 4 times 3 gives 6 or 9.
        std::set<int> allowed;
    } cases[] = {
        {false, 1, 5, 1, 0, {5, 10, 15}}, {false, 1, 5, 1, -3, {5, 10, 15}}, {false, 1, 5, 1, 7, {7}},
        {true, 1, 5, 1, 9, {1, 2, 3, 4}}, {true, 2, 4, 3, 0, {6, 9}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int seed = 0; seed < 60; ++seed) {
            // The seed must be set before the box is made, since the draw happens inside MakeBox.
            Random::InitState(seed);
            BoxObstacle& box = MakeBox(Color::Red(), [&](BoxObstacle& b) {
                b.random = c.random;
                b.minRange = c.minRange;
                b.maxRange = c.maxRange;
                b.multiplyFactor = c.multiplyFactor;
                b.count = c.count;
            });
            seen.insert(box.count);
            EXPECT_EQ(box.countText[0]->text, std::to_string(box.count));
            Scene().DestroyImmediate(box.GetSceneObject());
        }
        EXPECT_EQ(seen, c.allowed) << "random " << c.random << ", count " << c.count;
    }
}

TEST_F(BoxObstacleTest, LabelsAndEffectsTakeTheBoxColour) {
    BoxObstacle& box = MakeBox(Color::Red());
    for (const auto& label : box.countText) {
        // The label colour is the box colour with 0.41558 added to red, green and blue, so red
        // goes above 1 while alpha stays at 1. The outline takes the plain box colour.
        EXPECT_NEAR(label->color.r, 1.41558f, 1e-6f);
        EXPECT_NEAR(label->color.g, 0.41558f, 1e-6f);
        EXPECT_NEAR(label->color.b, 0.41558f, 1e-6f);
        EXPECT_EQ(label->color.a, 1.0f);
        EXPECT_EQ(label->outlineColor, Color32(255, 0, 0, 255));
    }
    // The box keeps a pointer into the hit effect's own settings, not a copy, so changes through
    // it reach the effect.
    ASSERT_EQ(box.ceMain, &box.collideEffect->main);
    EXPECT_EQ(box.collideEffect->main.startColor.mode, ParticleSystemGradientMode::Color);
    EXPECT_EQ(box.collideEffect->main.startColor.color, Color::Red());
    for (ParticleSystem* system : burstSystems) {
        const MinMaxGradient& start = system->main.startColor;
        EXPECT_EQ(start.mode, ParticleSystemGradientMode::RandomColor);
        // The gradient has a brighter part, sampled at 0.25, and the plain box colour at 0.75.
        // Green stays at 0 in the bright part, so the colour is scaled here and not shifted as for
        // the labels.
        const Color bright = start.gradient.Evaluate(0.25f);
        EXPECT_NEAR(bright.r, 1.9606782f, 1e-5f);
        EXPECT_EQ(bright.g, 0.0f);
        EXPECT_EQ(start.gradient.Evaluate(0.75f), Color::Red());
    }
}

TEST_F(BoxObstacleTest, KeepsLabelColoursWhenToldTo) {
    BoxObstacle& box = MakeBox(Color::Red(), [](BoxObstacle& b) { b.changeTextColor = false; });
    EXPECT_EQ(box.countText[0]->color, Color::White());
    EXPECT_EQ(box.countText[0]->outlineColor, Color32(0, 0, 0, 255));
}

TEST_F(BoxObstacleTest, PlayerHitsCountDownAndTheLastOneBreaksTheBox) {
    BoxObstacle& box = MakeBox(Color::Blue(), [](BoxObstacle& b) { b.count = 2; });
    SceneObject& burst = *box.boxDoneEffect;
    // The position is noted before the box breaks, to compare with where the burst ends up.
    const Vector3 burstPosition = burst.GetTransform().Position();
    PlayerAt({0, 6, 0}, "Untagged");
    StepPhysics(60);
    EXPECT_EQ(box.count, 2) << "only the player counts";
    PlayerAt({0, 6, 0});
    StepPhysics(60);
    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.countText[1]->text, "1");
    EXPECT_TRUE(box.collideEffect->IsPlaying());
    EXPECT_TRUE(box.GetSceneObject().ActiveSelf());

    // A fresh capsule gives the second hit; the count goes from 1 to 0 and the box switches itself
    // off.
    PlayerAt({0.2f, 6, 0});
    StepPhysics(60);
    EXPECT_EQ(box.count, 0);
    EXPECT_FALSE(box.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(burst.ActiveInHierarchy());
    // The burst has to leave the box before the box is switched off, since an inactive parent
    // would hide it. It keeps its world position when detached.
    EXPECT_EQ(burst.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(ApproximatelyEqual(burst.GetTransform().Position(), burstPosition));
}

TEST_F(BoxObstacleTest, SeveralPlayerCollidersEnteringTogetherCountSeveralHits) {
    BoxObstacle& box = MakeBox(Color::Green(), [](BoxObstacle& b) { b.count = 5; });
    PlayerAt({-0.6f, 6, 0});
    PlayerAt({0.6f, 6, 0});
    StepPhysics(60);
    // Both capsules fall side by side and each counts on its own: 5 - 2 = 3.
    EXPECT_EQ(box.count, 3);
}

} // namespace
} // namespace gatecrash::testing
