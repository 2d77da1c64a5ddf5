/*
 * Checks the colour helpers against worked values: HDR brightening, the particle start colours,
 * the brightness and similarity tests, and the search for a similar key in a map. The default
 * brightening factor of about 1.96 runs through several tests, so a change to it alters their
 * expected floats and bytes together.
 */
#include "math/MathTestSupport.h"
#include "toolkit/DictionaryExtensions.h"
#include "toolkit/MyTools.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

TEST(ColourHelpers, HDRBrighteningScalesRgbAndKeepsAlpha) {
    // The default intensity multiplies by about 1.96 and an intensity of 1 doubles. Blue goes from
    // 1 to 2, so floats are not clamped.
    EXPECT_TRUE(ColorNear({0.98034f, 0.49017f, 0, 0.5f}, MyTools::ColorToHDRColor({0.5f, 0.25f, 0, 0.5f})));
    EXPECT_TRUE(ColorNear({1, 0.5f, 2, 0.3f}, MyTools::ColorToHDRColor({0.5f, 0.25f, 1, 0.3f}, 1)));

    const std::array<Color32, 3> colors{Color32(200, 100, 0, 128), Color32(0, 0, 0, 0),
                                        Color32(10, 20, 30, 255)};
    const std::vector<Color32> bright = MyTools::ColorsToHDRColors(colors);
    ASSERT_EQ(bright.size(), 3u);
    // In bytes the result is rounded and clamped: 200 would be 392 and becomes 255, 100 gives 196,
    // and 30 gives 58.8, so 59.
    EXPECT_EQ(bright[0], Color32(255, 196, 0, 128));
    EXPECT_EQ(bright[1], Color32(0, 0, 0, 0));
    EXPECT_EQ(bright[2], Color32(20, 39, 59, 255));
}

TEST(ColourHelpers, HDRStartColorSplitsParticlesBetweenBrightAndPlain) {
    const Color color(0.4f, 0.2f, 0.1f, 1);
    const MinMaxGradient setting = MyTools::ParticleHDRStartColor(color, 0.25f, 0.75f);
    EXPECT_EQ(setting.mode, ParticleSystemGradientMode::RandomColor);
    EXPECT_EQ(setting.gradient.mode, GradientMode::Fixed);
    const std::vector<GradientAlphaKey> alphas{{0.25f, 0}, {0.75f, 1}};
    EXPECT_EQ(setting.gradient.AlphaKeys(), alphas);
    ASSERT_EQ(setting.gradient.ColorKeys().size(), 2u);
    // Fixed mode: a time takes the next key, for alpha as well.
    EXPECT_TRUE(ColorNear({0.784271f, 0.392136f, 0.196068f, 0.75f}, setting.Evaluate(0, 0.3f)));
    EXPECT_TRUE(ColorNear({0.4f, 0.2f, 0.1f, 0.75f}, setting.Evaluate(0, 0.7f)));
    // The picks at 0.3 and 0.7 lie past the alpha key at 0 and take the one at 1, so only a pick
    // of exactly 0 gets the lower alpha.
    EXPECT_TRUE(ColorNear({0.784271f, 0.392136f, 0.196068f, 0.25f}, setting.Evaluate(0, 0)));

    ParticleSystem::MainModule main;
    ParticleSystem::MainModule& returned = MyTools::ParticleHDRMainStartColor(main, color);
    EXPECT_EQ(&returned, &main);
    EXPECT_EQ(main.startColor.mode, ParticleSystemGradientMode::RandomColor);
    // The omitted alpha limits default to 1, so both alpha keys are opaque.
    const std::vector<GradientAlphaKey> opaque{{1, 0}, {1, 1}};
    EXPECT_EQ(main.startColor.gradient.AlphaKeys(), opaque);
    EXPECT_EQ(main.startColor.gradient.ColorKeys(), setting.gradient.ColorKeys());
}

TEST(ColourHelpers, RandomStartColorsUsesAtMostEightKeysWithEqualShares) {
    std::vector<Color32> colors;
    for (int i = 0; i < 10; ++i)
        colors.emplace_back(static_cast<std::uint8_t>(i * 20), 0, 0, 255);
    const MinMaxGradient setting = MyTools::RandomStartColors(colors);
    EXPECT_EQ(setting.mode, ParticleSystemGradientMode::RandomColor);
    EXPECT_EQ(setting.gradient.mode, GradientMode::Fixed);
    EXPECT_EQ(setting.gradient.AlphaKeys(), Gradient().AlphaKeys());
    const auto& keys = setting.gradient.ColorKeys();
    ASSERT_EQ(keys.size(), 8u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A key covers the stretch up to its own time, so the first of eight ends at 0.125 and the
        // last at 1. With times of i / 8 the first colour would be picked only at exactly 0.
        EXPECT_FLOAT_EQ(keys[i].time, static_cast<float>(i + 1) / 8) << i;
        EXPECT_EQ(keys[i].color.ToColor32().r, colors[i].r) << i;
    }

    // Uniform random times fall on each colour equally often.
    std::map<std::uint8_t, int> picks;
    // The half step keeps samples off the key times: step 99 gives 0.1244 and falls to the first
    // key, step 100 gives 0.1256 and falls to the second.
    for (int step = 0; step < 800; ++step)
        ++picks[setting.Evaluate(0, (static_cast<float>(step) + 0.5f) / 800).ToColor32().r];
    ASSERT_EQ(picks.size(), 8u);
    for (const auto& [red, count] : picks)
        EXPECT_EQ(count, 100) << int(red);
}

TEST(ColourHelpers, BrightnessUsesTheHsvValue) {
    EXPECT_TRUE(MyTools::IsColorBright({0.1f, 0.6f, 0.2f, 0}));
    EXPECT_FALSE(MyTools::IsColorBright({0.4f, 0.4f, 0.4f, 1}));
    // The limit itself counts as bright.
    EXPECT_TRUE(MyTools::IsColorBright({0.4f, 0.4f, 0.4f, 1}, 0.4f));

    const std::vector<Color32> colors{Color32(127, 127, 127, 255), Color32(128, 0, 0, 255),
                                      Color32(0, 0, 200, 7)};
    EXPECT_EQ(MyTools::PickBrightColors(colors),
              (std::vector<Color32>{Color32(128, 0, 0, 255), Color32(0, 0, 200, 7)}));
    // Colours are picked by their original value and brightened afterwards: 128 / 255 is just over
    // 0.5 and 127 / 255 just under. Then 128 becomes 251 and 200 is capped at 255.
    EXPECT_EQ(MyTools::PickBrightColors(colors, 0.5f, true),
              (std::vector<Color32>{Color32(251, 0, 0, 255), Color32(0, 0, 255, 7)}));
    EXPECT_TRUE(MyTools::PickBrightColors(colors, 0.9f).empty());
}

TEST(ColourHelpers, SimilarityComparesRgbWithinTheRatio) {
    struct Case {
        Color32 a, b;
        float ratio;
        bool similar;
        float actual;
    };
    // The ratio limits each channel on its own, while actual is 255 less the mean difference. In
    // the last case blue differs by 9, over the limit of 8, although the mean is only 3 and actual
    // is 252.
    const Case cases[] = {
        {{10, 20, 30, 0}, {15, 25, 35, 255}, 5, true, 250},
        {{10, 20, 30, 0}, {15, 25, 35, 255}, 4.9f, false, 250},
        {{200, 0, 0, 255}, {0, 0, 0, 255}, 255, true, 255 - 200.0f / 3},
        {{0, 0, 9, 1}, {0, 0, 0, 1}, 8, false, 252},
    };
    for (const Case& c : cases) {
        float actual = -1;
        EXPECT_EQ(MyTools::IsColorSimilar(c.a, c.b, c.ratio, actual), c.similar) << c.ratio;
        EXPECT_FLOAT_EQ(actual, c.actual) << c.ratio;
        EXPECT_EQ(MyTools::IsColorSimilar(c.b, c.a, c.ratio), c.similar) << c.ratio;
    }
}

TEST(ColourHelpers, ContainsColorFindsExactThenFirstSimilarKey) {
    const std::map<Color32, int> dictionary{
        {{100, 100, 100, 255}, 1}, {{103, 100, 100, 0}, 2}, {{50, 0, 0, 255}, 3}};
    Color32 similar;
    EXPECT_TRUE(DictionaryExtensions::ContainsColor(dictionary, {103, 100, 100, 0}, similar));
    EXPECT_EQ(similar, Color32(103, 100, 100, 0));
    EXPECT_TRUE(DictionaryExtensions::ContainsColor(dictionary, {102, 101, 99, 9}, similar));
    // Both (100, 100, 100) and (103, 100, 100) are close enough; the first in map order wins,
    // though the other is nearer.
    EXPECT_EQ(similar, Color32(100, 100, 100, 255));
    EXPECT_TRUE(DictionaryExtensions::ContainsColor(dictionary, {53, 0, 0, 255}));
    EXPECT_FALSE(DictionaryExtensions::ContainsColor(dictionary, {53, 0, 0, 255}, 2));

    similar = Color32(1, 2, 3, 4);
    EXPECT_FALSE(DictionaryExtensions::ContainsColor(dictionary, {0, 200, 0, 255}, similar));
    // A failed search overwrites the output with opaque black.
    EXPECT_EQ(similar, Color32(0, 0, 0, 255));
}

} // namespace
