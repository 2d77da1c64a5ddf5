#pragma once

#include <string>

namespace gatecrash {

class ChunkManager;

// The built road in one line, so that runs can be compared: the chunk order in use and every piece under the
// manager in sibling order as <template>@<x>,<y>,<z> (world position, two decimals at most).
class RoadFingerprint {
public:
    static std::string Describe(const ChunkManager& road);
};

} // namespace gatecrash
