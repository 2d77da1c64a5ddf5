#pragma once

#include "app/ProblemSink.h"

#include <string>

namespace gatecrash::platform {
class Template;
}

namespace gatecrash {

// Finds physics settings in a scene or template beyond the limits the engine refuses at play time (sizes,
// world scales, masses, positions), each reported with its JSON path in the file.
class ValidatePhysics {
public:
    static void Check(const platform::Template& data, const std::string& file, const ProblemSink& problem);
};

} // namespace gatecrash
