#pragma once

#include <nlohmann/json.hpp>

namespace gatecrash {

// `gatecrash schema`: a JSON Schema of scene and template files, generated from the component registrations,
// so an editor checks and completes content as it is typed.
class ContentSchema {
public:
    static nlohmann::json Build();
};

} // namespace gatecrash
