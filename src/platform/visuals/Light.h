#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/math/Color.h"

namespace gatecrash::platform {

enum class LightType { Directional, Point };

// A light for the renderer: a directional light shines along its object's forward axis; a point light
// reaches `range` world units from its position.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;

    void Reflect(FieldVisitor& visitor) override;
};

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::LightType, {"Directional", 0}, {"Point", 1});
