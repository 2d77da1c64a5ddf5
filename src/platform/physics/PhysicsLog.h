#pragma once

#include <string_view>

namespace gatecrash::platform {

class Component;

// The error line for a setting that was refused: "<Type> on '<object>': <what>; the previous value is kept".
void LogRefused(const Component& component, std::string_view what);
// The layer of the component's object for the pair filter; a layer outside 0..31 is logged and read as 0.
int LayerOf(const Component& component);

} // namespace gatecrash::platform
