#pragma once

#include "gates/GateProperties.h"

#include <optional>
#include <string>
#include <vector>

namespace gatecrash {

// A named group of gate kinds; gate orders list classes by name.
class GateClass {
public:
    std::string className;
    bool allowDirectRepeating = false;
    std::vector<GateProperties> Gates;
    int lastGateIndex = 0;

    // A kind for the next gate (counted as taken); none, with a log line, when the class has no kinds.
    GateProperties* GetRandomGate();
    // Logs "Index Out Of Range." and throws std::out_of_range for an index outside the kinds.
    GateProperties& GetGate(int index);
    // None, with an error line, for an empty label or one that no kind has.
    GateProperties* GetGate(const std::string& byLable);

    void Reflect(platform::FieldVisitor& v);

private:
    friend class GatesManager;
    // The smallest minRank of the kinds (no kinds: never reached), computed once.
    int MinRank();
    // The kind at a valid index, counted as taken and remembered against a direct repeat.
    GateProperties& Take(int index);

    std::optional<int> minRank;
};

} // namespace gatecrash
