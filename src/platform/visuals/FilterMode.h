#pragma once

namespace gatecrash::platform {

// How the renderer samples a texture between pixels.
enum class FilterMode { Point, Bilinear, Trilinear };

} // namespace gatecrash::platform
