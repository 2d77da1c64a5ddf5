#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// Extra buffers a camera renders for shaders that sample scene depth; the values combine as flags.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b) {
    return a = a | b;
}

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::DepthTextureMode, {"None", 0}, {"Depth", 1}, {"DepthNormals", 2},
                     {"MotionVectors", 4});
