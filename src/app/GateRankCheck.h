#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/FieldNode.h"

namespace gatecrash {

// Whether a GatesManager can serve every gate rank its data asks for: every class
// has kinds, random picking has a class for the first gate (rank 0), and each position of a gate order names
// a class whose lowest kind `minRank` is at most that position. A rank no entry can serve makes the draw fall
// back with a warning in play, so the level does not get the gates it was written with.
class GateRankCheck {
public:
    using Report = std::function<void(const std::string& text)>;

    // `fields`: a GatesManager's recorded fields; `path`: the component's JSON path.
    static void Run(const std::vector<platform::FieldNode>& fields, const std::string& path,
                    const Report& report);
};

} // namespace gatecrash
