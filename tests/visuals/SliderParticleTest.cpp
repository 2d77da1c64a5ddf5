/*
 * Checks how a slider limits, rounds and reports its value, how pointer presses and drags set it,
 * and how long a particle burst lives. The slider tests build their scene through one helper,
 * whose listener appends every reported value to a vector, so a test can compare the whole list of
 * notifications with the calls it made. The particle test builds its own rect and moves time
 * forward by hand.
 */
#include "platform/ui/Slider.h"
#include "platform/ui/UIParticle.h"
#include "support/UIFixture.h"

#include <vector>

using namespace gatecrash::platform;

namespace {

class SliderParticleTest : public gatecrash::testing::UIFixture {
protected:
    // A 200-pixel slider across the middle of the screen (x 540..740) with a fill rect.
    Slider& MakeSlider() {
        auto& rect = MakeRect(MakeCanvas(), {0.5f, 0.5f}, {0, 0}, {200, 20}, "slider");
        auto& slider = rect.GetSceneObject().AddComponent<Slider>();
        auto& fill = Create("fill", &rect.GetTransform()).AddComponent<RectTransform>();
        slider.fillRect = &fill;
        slider.onValueChanged.AddListener([this](float value) { changes.push_back(value); });
        return slider;
    }

    std::vector<float> changes;
};

TEST_F(SliderParticleTest, SliderValueIsLimitedAndReportsEachChange) {
    Slider& slider = MakeSlider();
    slider.maxValue = 10;
    slider.SetValue(4);
    slider.SetValue(4);
    slider.SetValue(25);
    slider.SetValueWithoutNotify(2);
    // The second 4 changes nothing and is not reported, 25 is cut to the maximum of 10, and the
    // silent set to 2 adds no entry.
    EXPECT_EQ(changes, (std::vector<float>{4, 10}));
    EXPECT_EQ(slider.Value(), 2);
    slider.maxValue = 1; // narrower limits hold the value inside them at once
    EXPECT_EQ(slider.Value(), 1);
    slider.wholeNumbers = true;
    slider.maxValue = 10;
    slider.SetValue(6.6f);
    EXPECT_EQ(slider.Value(), 7);
    // 6.6 was rounded to 7, and 7 of 10 puts the fill's right edge at 0.7 of the slider.
    EXPECT_EQ(slider.fillRect->AnchorMax(), Vector2(0.7f, 1));
}

TEST_F(SliderParticleTest, PressingAndDraggingSetTheValueAlongItsDirection) {
    Slider& slider = MakeSlider();
    // The slider starts at x 540 and is 200 wide, so 590 gives (590 - 540) / 200 = 0.25.
    Down({590, 360});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    MoveTo({800, 360}); // past the end
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    Up({800, 360});
    slider.direction = SliderDirection::RightToLeft;
    Down({590, 360});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // With the direction reversed the fill grows from the right, so a value of 0.75 starts at 1 -
    // 0.75 = 0.25.
    EXPECT_EQ(slider.fillRect->AnchorMin(), Vector2(0.25f, 0));
    Up({590, 360});
    slider.interactable = false;
    Down({700, 360});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1, 0.75f}));
}

TEST_F(SliderParticleTest, ParticleBurstFliesOutAndEndsAfterItsLifetime) {
    auto& effect =
        MakeRect(MakeCanvas(), {0.5f, 0.5f}, {0, 0}, {10, 10}).GetSceneObject().AddComponent<UIParticle>();
    effect.count = 12;
    effect.lifetime = 0.5f;
    effect.speed = 100;
    effect.gravity = 50;
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    ASSERT_EQ(effect.Particles().size(), 12u);
    Advance(0.25f);
    EXPECT_TRUE(effect.IsPlaying());
    for (const auto& particle : effect.Particles()) {
        const float distance = particle.position.Magnitude();
        EXPECT_GT(distance, 0.25f * 50 - 2);  // at least half the speed, less the fall
        EXPECT_LT(distance, 0.25f * 100 + 2); // at most the full speed, plus the fall
        EXPECT_EQ(particle.color, Color::White());
    }
    // 0.25 + 0.26 = 0.51 seconds, just past the lifetime of 0.5.
    Advance(0.26f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    effect.Stop();
    EXPECT_TRUE(effect.Particles().empty());
}

} // namespace
