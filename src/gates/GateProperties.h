#pragma once

#include "gates/GateEvent.h"
#include "platform/math/Color.h"

#include <memory>
#include <string>

namespace gatecrash {

namespace platform {
class FieldVisitor;
class Sprite;
} // namespace platform

// A gate kind: what a gate shows, the range its number is drawn from and the event it raises when taken.
class GateProperties {
public:
    std::string lable;
    std::shared_ptr<platform::Sprite> sprite;
    bool customColor = false;
    platform::Color _customColor;
    int minValue = 0;
    int maxValue = 0;
    int multiplyFactor = 1;
    bool showValueText = true;
    bool negative = true;
    bool noZero = true;
    bool allowDirectRepeating = false;
    int minRank = 0;
    GateEvent OnEnterEvent;

    // A number from [minValue, maxValue] times multiplyFactor; its sign may flip from the second gate of a
    // run on (or always with `debug`).
    int GetRandomValue(bool debug) const;

    void Reflect(platform::FieldVisitor& v);
};

} // namespace gatecrash
