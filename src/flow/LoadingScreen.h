#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {
class Slider;
}

namespace gatecrash {

// The start-up scene's loading screen: its bar follows the asset bundle loader's initialization.
class LoadingScreen : public platform::Component {
public:
    platform::Ref<platform::Slider> progressBar;

    void Reflect(platform::FieldVisitor& v) override;
    void OnUpdate() override;
};

} // namespace gatecrash
