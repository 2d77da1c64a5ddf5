#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace gatecrash {

namespace platform {
class Text;
} // namespace platform

// The win screen's takings: each time its object is shown, its label counts up from 0 to the level's
// multiplied coins over `duration` seconds of real time, with the plate's multiplier beside it when above 1.
class TakingsCounter : public platform::Component {
public:
    platform::Ref<platform::Text> label;
    float duration = 1.2f;

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;

private:
    void Show(float value);

    float shown = 0;
    std::string suffix;
};

} // namespace gatecrash
