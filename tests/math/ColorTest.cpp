/*
 * Checks colour conversion and arithmetic, then gradient evaluation, mostly by running tables of
 * inputs against values worked out by hand. Colours are floats that may leave the 0 to 1 range;
 * clamping happens in the conversion to bytes, or in HSV conversion when requested. The gradient
 * tests set keys first and evaluate afterwards, switching the mode on one gradient to compare
 * blending with stepping.
 */
#include "MathTestSupport.h"

#include "platform/math/Color32.h"
#include "platform/math/Gradient.h"

#include <stdexcept>

namespace gatecrash::platform {
namespace {

TEST(Color, ToColor32ClampsAndRoundsHalvesToEven) {
    // 126.5 / 255 scaled back by 255 gives exactly 126.5 in float: an x.5 with an even floor.
    const float evenHalf = 126.5f / 255.0f;
    // The rounding case below proves nothing unless the product is exactly a half, so the test
    // stops here if it is not.
    ASSERT_EQ(evenHalf * 255.0f, 126.5f);
    struct Case {
        float channel;
        std::uint8_t expected;
    };
    // 0.5 x 255 = 127.5 goes up to the even 128, while 126.5 goes down to the even 126. Rounding
    // halves up would give 127 for the second.
    const Case cases[] = {{0.5f, 128}, {evenHalf, 126}, {0.0f, 0}, {1.0f, 255},
                          {1.7f, 255}, {-0.2f, 0},      {0.2f, 51}};
    for (const Case& c : cases) {
        const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel).ToColor32();
        EXPECT_EQ(converted, Color32(c.expected, c.expected, c.expected, c.expected)) << c.channel;
    }
    EXPECT_TRUE(ColorNear({1.0f, 0.2f, 0.0f, 128.0f / 255.0f}, Color32(255, 51, 0, 128).ToColor()));
}

TEST(Color, HsvRoundTripAndHdr) {
    // Greys and black have no definite hue, so the colours are compared after the round trip
    // rather than the hue itself. Hue stays below 1 because 1 would mean the same as 0.
    const Color colors[] = {Color::Red(),  Color::Yellow(), {0.2f, 0.4f, 0.9f}, {0.9f, 0.1f, 0.5f},
                            Color::Gray(), Color::Black(),  {0.3f, 0.8f, 0.8f}};
    for (const Color& c : colors) {
        float h = 0.0f, s = 0.0f, v = 0.0f;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_TRUE(ColorNear(c, Color::HSVToRGB(h, s, v))) << h << " " << s << " " << v;
    }
    float h = 0.0f, s = 0.0f, v = 0.0f;
    // Value is the largest channel and is not limited to 1.
    Color::RGBToHSV({0.2f, 0.4f, 2.5f}, h, s, v);
    EXPECT_FLOAT_EQ(v, 2.5f);
    // Values and saturations outside [0, 1] are not clamped unless asked.
    EXPECT_TRUE(ColorNear({2.0f, 0.0f, 0.0f}, Color::HSVToRGB(0.0f, 1.0f, 2.0f)));
    // The trailing false asks for clamping, so value 2 comes back as plain red.
    EXPECT_TRUE(ColorNear({1.0f, 0.0f, 0.0f}, Color::HSVToRGB(0.0f, 1.0f, 2.0f, false)));
    // Green and blue are value x (1 - saturation) = 1 x 1.5, so a negative saturation lifts them
    // above red.
    EXPECT_TRUE(ColorNear({1.0f, 1.5f, 1.5f}, Color::HSVToRGB(0.0f, -0.5f, 1.0f)));
    EXPECT_TRUE(ColorNear({0.0f, 0.0f, 1.0f}, Color::HSVToRGB(4.0f / 6.0f, 1.0f, 1.0f)));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_TRUE(ColorNear({0.5f, 0.5f, 0.0f, 1.0f}, Color::Lerp(Color::Red(), Color::Green(), 0.5f)));
    // The factor 4 is clamped to 1, which gives the end colour itself.
    EXPECT_EQ(Color::Lerp(Color::Red(), Color::Green(), 4.0f), Color::Green());
    EXPECT_EQ(Color::White() * 2.0f, Color(2.0f, 2.0f, 2.0f, 2.0f));
    // Alpha takes part in the arithmetic unclamped: 1 + 1 - 0 = 2.
    EXPECT_EQ(Color::Red() + Color::Blue() - Color::Clear(), Color(1.0f, 0.0f, 1.0f, 2.0f));
}

TEST(Gradient, DefaultIsOpaqueWhite) {
    const Gradient gradient;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_EQ(gradient.Evaluate(t), Color::White());
}

TEST(Gradient, BlendInterpolatesAndFixedSteps) {
    Gradient gradient;
    // Given out of order on purpose: keys are kept sorted.
    gradient.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}, {Color::Green(), 0.5f}},
                     {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case {
        float t;
        Color blend;
        Color fixed;
    };
    // At 0.25 blending is halfway from red to green, with alpha 1 - 0.25 = 0.75. Fixed mode takes
    // the first key at or after t instead, and does so separately for colour and alpha: green from
    // 0.5 and alpha 0 from 1.
    const Case cases[] = {
        {-0.5f, {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
        {0.0f, {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
        {0.25f, {0.5f, 0.5f, 0.0f, 0.75f}, {0.0f, 1.0f, 0.0f, 0.0f}},
        {0.5f, {0.0f, 1.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f, 0.0f}},
        {0.75f, {0.0f, 0.5f, 0.5f, 0.25f}, {0.0f, 0.0f, 1.0f, 0.0f}},
        {1.5f, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        gradient.mode = GradientMode::Blend;
        EXPECT_TRUE(ColorNear(c.blend, gradient.Evaluate(c.t))) << "blend at " << c.t;
        gradient.mode = GradientMode::Fixed;
        EXPECT_TRUE(ColorNear(c.fixed, gradient.Evaluate(c.t))) << "fixed at " << c.t;
    }
    EXPECT_EQ(gradient.ColorKeys().front().color, Color::Red());
}

TEST(Gradient, RejectsMoreThanEightKeys) {
    Gradient gradient;
    const std::vector<GradientColorKey> nine(9, GradientColorKey{Color::Red(), 0.5f});
    const std::vector<GradientAlphaKey> nineAlpha(9, GradientAlphaKey{0.5f, 0.5f});
    EXPECT_THROW(gradient.SetKeys(nine, {}), std::invalid_argument);
    EXPECT_THROW(gradient.SetKeys({}, nineAlpha), std::invalid_argument);
    // A rejected call leaves the gradient as it was.
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::White());
    // Eight is the largest count accepted. Keys may share one time, and an empty alpha list leaves
    // the colour opaque.
    EXPECT_NO_THROW(gradient.SetKeys({nine.begin(), nine.begin() + 8}, {}));
    EXPECT_EQ(gradient.Evaluate(0.9f), Color::Red());
}

} // namespace
} // namespace gatecrash::platform
