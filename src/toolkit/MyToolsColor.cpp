/*
 * Scales colors to HDR strength, filters and compares them, and builds the gradients that give
 * particles a random start color. Color32 input goes through the float Color type for the
 * brightening and back to Color32 for the result. The functions share no state and need no order
 * of calls; the gradient ones end in a MinMaxGradient set to pick a random color.
 */
#include "toolkit/MyTools.h"

#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gatecrash {

using platform::Color;
using platform::Color32;
using platform::Gradient;
using platform::MinMaxGradient;

namespace {

// Keys are fixed, and the setting picks a random time, so each key's share of particles is its span of time.
MinMaxGradient HDRGradient(const Color& color, float startAlpha, float endAlpha) {
    Gradient gradient;
    gradient.mode = platform::GradientMode::Fixed;
    // A random time up to 0.5 meets the brightened key and a later one the plain key, so about
    // half of the particles glow.
    gradient.SetKeys({{MyTools::ColorToHDRColor(color), 0.5f}, {color, 1.0f}},
                     {{startAlpha, 0.0f}, {endAlpha, 1.0f}});
    return MinMaxGradient::RandomColor(gradient);
}

Color32 BrightenColor32(const Color32& color, float hdrIntensity) {
    Color32 bright = MyTools::ColorToHDRColor(color.ToColor(), hdrIntensity).ToColor32();
    // Puts the original alpha byte back, so it doesn't depend on the round trip through floats.
    bright.a = color.a;
    return bright;
}

float HSVValue(const Color& color) {
    // The value part of HSV is the largest channel: (0.2, 0.9, 0.4) gives 0.9.
    return std::max({color.r, color.g, color.b});
}

} // namespace

Color MyTools::ColorToHDRColor(const Color& color, float hdrIntensity) {
    // Each step of intensity doubles the channels: 0 leaves them alone, 2 turns (0.5, 0.25, 0)
    // into (2, 1, 0), and -1 halves them. Alpha is not scaled.
    const float factor = std::pow(2.0f, hdrIntensity);
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

std::vector<Color32> MyTools::ColorsToHDRColors(std::span<const Color32> colors, float hdrIntensity) {
    std::vector<Color32> result;
    result.reserve(colors.size());
    for (const Color32& color : colors)
        result.push_back(BrightenColor32(color, hdrIntensity));
    return result;
}

platform::ParticleSystem::MainModule&
MyTools::ParticleHDRMainStartColor(platform::ParticleSystem::MainModule& main, const Color& color) {
    main.startColor = HDRGradient(color, 1.0f, 1.0f);
    return main;
}

MinMaxGradient MyTools::ParticleHDRStartColor(const Color& color, float startAlpha, float endAlpha) {
    return HDRGradient(color, startAlpha, endAlpha);
}

bool MyTools::IsColorBright(const Color& color, float brightnessScale) {
    return HSVValue(color) >= brightnessScale;
}

std::vector<Color32> MyTools::PickBrightColors(std::span<const Color32> colors, float brightnessScale,
                                               bool convertToHDR, float hdrIntensity) {
    std::vector<Color32> kept;
    for (const Color32& color : colors) {
        // The test sees the color before it is brightened, so convertToHDR has no influence on
        // which colors are kept.
        if (!IsColorBright(color.ToColor(), brightnessScale)) continue;
        kept.push_back(convertToHDR ? BrightenColor32(color, hdrIntensity) : color);
    }
    return kept;
}

MinMaxGradient MyTools::RandomStartColors(std::span<const Color32> colors) {
    const std::size_t count = std::min<std::size_t>(Gradient::MAX_KEYS, colors.size());
    std::vector<platform::GradientColorKey> keys;
    // Key i ends at (i + 1) / count, so four colors end at 0.25, 0.5, 0.75 and 1.0 and are equally
    // likely. Colors past MAX_KEYS are left out. With no colors the loop body, and so the division
    // by zero, is not reached.
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back({colors[i].ToColor(), static_cast<float>(i + 1) / static_cast<float>(count)});
    Gradient gradient;
    gradient.mode = platform::GradientMode::Fixed;
    gradient.SetKeys(std::move(keys), gradient.AlphaKeys());
    return MinMaxGradient::RandomColor(gradient);
}

bool MyTools::IsColorSimilar(const Color32& a, const Color32& b, float similarityRatio) {
    float unused = 0;
    return IsColorSimilar(a, b, similarityRatio, unused);
}

bool MyTools::IsColorSimilar(const Color32& a, const Color32& b, float similarityRatio,
                             float& actualSimilarityRatio) {
    const int dr = std::abs(a.r - b.r);
    const int dg = std::abs(a.g - b.g);
    const int db = std::abs(a.b - b.b);
    // Runs from 255 for equal colors down to 0 for black against white; differences of 30, 0 and 0
    // give 245. The limit similarityRatio works the other way: it is the largest difference
    // allowed in a single channel, so a limit of 20 rejects that pair although its average
    // difference is 10. Alpha is not compared.
    actualSimilarityRatio = 255.0f - static_cast<float>(dr + dg + db) / 3.0f;
    const auto within = [similarityRatio](int delta) { return static_cast<float>(delta) <= similarityRatio; };
    return within(dr) && within(dg) && within(db);
}

} // namespace gatecrash
