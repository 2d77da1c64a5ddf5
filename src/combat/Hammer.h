#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"

#include <span>

namespace gatecrash {

// A swinging hazard: its handle turns about `axis` in one endless tween sequence built at start.
class Hammer : public platform::Component {
public:
    enum class HitMode { OneSide = 0, BothSide = 1, Swing = 2 };

    // One appended tween: to axis × angle (degrees) over the duration.
    struct Move {
        float angle;
        float seconds;
        platform::Ease ease;
    };

    platform::Ref<platform::Transform> handle;
    platform::Ref<platform::SceneObject> hitGroundEffect;
    HitMode hitMode = HitMode::OneSide;
    platform::Vector3 axis = platform::Vector3::Right();
    bool reverse = false;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;

private:
    void Play(std::span<const Move> moves);
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::Hammer::HitMode, {"OneSide", 0}, {"BothSide", 1}, {"Swing", 2});
