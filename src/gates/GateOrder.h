#pragma once

#include <string>
#include <vector>

namespace gatecrash {

namespace platform {
class FieldVisitor;
}

// The gate classes of one level, by gate rank; a random order hands each class out once, shuffled, before
// repeating.
class GateOrder {
public:
    bool random = false;
    std::vector<std::string> classesOrder;
    std::vector<int> takedIndex;

    // Throws std::out_of_range for an index outside the list (not in random mode).
    std::string GetClassName(int index);

    void Reflect(platform::FieldVisitor& v);
};

} // namespace gatecrash
