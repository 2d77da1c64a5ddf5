#pragma once

namespace gatecrash::platform {

// How texture coordinates outside the image are answered.
enum class TextureWrapMode { Repeat, Clamp, Mirror };

} // namespace gatecrash::platform
