/*
 * Converts float colours to bytes and to and from hue, saturation and value. RGBToHSV calls Hue
 * only when the largest and smallest channels differ, which keeps its divisions away from zero,
 * and HSVToRGB rebuilds the channels from one of six hue sectors.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace gatecrash::platform {

namespace {

std::uint8_t ToByte(float channel) {
    // NaN maps to 0 rather than to an undefined conversion.
    const float clamped = channel > 0.0f ? std::fmin(channel, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

// Hue in [0, 1) from the channel that is largest.
float Hue(const Color& c, float max, float delta) {
    // Red, green and blue sit at sectors 0, 2 and 4; the other two channels shift that by up to
    // one sector.
    float sector;
    if (max == c.r)
        sector = (c.g - c.b) / delta;
    else if (max == c.g)
        sector = (c.b - c.r) / delta + 2.0f;
    else
        sector = (c.r - c.g) / delta + 4.0f;
    const float h = sector / 6.0f;
    return h < 0.0f ? h + 1.0f : h;
}

} // namespace

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    h = delta > 0.0f ? Hue(color, max, delta) : 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    const float scaled = h * 6.0f;
    const float sector = std::floor(scaled);
    const float f = scaled - sector;
    // Within a sector p is the lowest channel, q falls from v to p and t rises from p to v.
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    Color c;
    // The second modulo brings negative hues into range: -0.25 gives sector -2, which becomes 4,
    // the same as hue 0.75.
    switch ((static_cast<int>(sector) % 6 + 6) % 6) {
    case 0:
        c = {v, t, p};
        break;
    case 1:
        c = {q, v, p};
        break;
    case 2:
        c = {p, v, t};
        break;
    case 3:
        c = {p, q, v};
        break;
    case 4:
        c = {t, p, v};
        break;
    default:
        c = {v, p, q};
        break;
    }
    if (!hdr) c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b)};
    return c;
}

} // namespace gatecrash::platform
