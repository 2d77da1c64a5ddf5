#pragma once

#include <stdexcept>

namespace gatecrash::platform {

// The renderer cannot work: no GL context, a missing font, a shader the driver refuses.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gatecrash::platform
