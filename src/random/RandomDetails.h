#pragma once

namespace gatecrash {

namespace platform {
class FieldVisitor;
}

// The range [min, max) and flags of a random source. Nothing checks that min is below max; every source
// needs it to be.
struct RandomDetails {
    bool unique = false;   // values handed out in one run must not repeat
    int min = 0;           // inclusive
    int max = 0;           // exclusive
    bool autoSave = false; // the source commits itself on the level commit events

    RandomDetails() = default;
    RandomDetails(int min, int max, bool unique, bool autoSave)
        : unique(unique), min(min), max(max), autoSave(autoSave) {}

    void Reflect(platform::FieldVisitor& v);
};

} // namespace gatecrash
