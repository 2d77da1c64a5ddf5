#pragma once

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/particles/ParticleSystemGradientMode.h"

namespace gatecrash::platform {

// A particle colour setting: a constant, a gradient or a random pick, as `mode` says.
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color::White();
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    Gradient gradient;

    MinMaxGradient() = default;
    // Implicit, so a colour or a gradient can be assigned where a setting is expected.
    MinMaxGradient(const Color& color) : color(color) {}
    MinMaxGradient(const Gradient& gradient)
        : mode(ParticleSystemGradientMode::Gradient), gradient(gradient) {}
    MinMaxGradient(const Color& min, const Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}

    // A gradient setting in random-colour mode.
    static MinMaxGradient RandomColor(const Gradient& gradient);

    // time: the system's progress through its duration, in [0, 1]; random: uniform in [0, 1].
    Color Evaluate(float time, float random) const;

    void Reflect(FieldVisitor& v);
};

} // namespace gatecrash::platform
