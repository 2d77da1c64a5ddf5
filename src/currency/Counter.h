#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

#include <vector>

namespace gatecrash::platform {
class Text;
} // namespace gatecrash::platform

namespace gatecrash {

// A count-in or countdown on a screen: one label per number from `from` to `to`, each growing in and fading
// out `timeSpace` seconds after the previous one, then OnCounterFinish. The labels are built once and reused.
class Counter : public platform::Component {
public:
    int from = 0;
    int to = 3;
    float timeSpace = 1;
    bool playOnAwake = false;
    // A scene object with a text label on it, copied once per number.
    platform::Ref<platform::SceneObject> countTemplate;
    platform::SceneEvent<> OnCounterFinish;
    std::vector<platform::Ref<platform::Text>> countGos;

    void Play();

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;

private:
    bool isInit = false;

    void BuildLabels();
    // The number of steps between the first and the last number.
    int Steps() const;
};

} // namespace gatecrash
