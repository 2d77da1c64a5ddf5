/*
 * Turns a colour setting into one concrete colour, with the mode choosing which stored fields and
 * which of the two inputs count.
 */
#include "platform/particles/MinMaxGradient.h"

namespace gatecrash::platform {

MinMaxGradient MinMaxGradient::RandomColor(const Gradient& gradient) {
    MinMaxGradient setting(gradient);
    setting.mode = ParticleSystemGradientMode::RandomColor;
    return setting;
}

// Gradient mode reads only time, the two random modes read only random, and a constant colour
// reads neither.
Color MinMaxGradient::Evaluate(float time, float random) const {
    switch (mode) {
    case ParticleSystemGradientMode::Color:
        return color;
    case ParticleSystemGradientMode::Gradient:
        return gradient.Evaluate(time);
    case ParticleSystemGradientMode::TwoColors:
        return Color::Lerp(colorMin, colorMax, random);
    case ParticleSystemGradientMode::RandomColor:
        return gradient.Evaluate(random);
    }
    // Reached when mode holds a number outside the enum; the constant colour then serves.
    return color;
}

void MinMaxGradient::Reflect(FieldVisitor& v) {
    Field(v, "mode", mode);
    Field(v, "color", color);
    Field(v, "colorMin", colorMin);
    Field(v, "colorMax", colorMax);
    Field(v, "gradient", gradient);
}

} // namespace gatecrash::platform
