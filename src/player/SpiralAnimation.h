#pragma once

#include "platform/core/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace gatecrash {

// A line of clones along world forward that sway from side to side in a wave travelling down the line.
class SpiralAnimation : public platform::Component {
public:
    platform::AssetReference template_;
    int count = 20;
    float zSpace = 1.5f;
    float speed = 1.5f;
    float xRange = 3;
    float spiralWidth = 0.15f;
    std::vector<platform::Ref<platform::Transform>> childs;
    float spiralWidthFactor = 0;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetWidthFactor();
    void CreateClones();
};

} // namespace gatecrash
