#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"

namespace gatecrash {

// A group of gates side by side, of which the player can take one; taking it hides the others.
class GatesParent : public platform::Component {
public:
    enum class HideMode { MoveDown = 0, Disable = 1 };

    static constexpr float HIDE_DEPTH = -5;
    static constexpr float HIDE_DURATION = 1;

    HideMode hideMode = HideMode::MoveDown;
    bool randomGate = false;
    bool isChosen = false;

    void SetChosenOne(platform::SceneObject* t);

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;

private:
    void Hide(platform::SceneObject& other) const;
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::GatesParent::HideMode, {"MoveDown", 0}, {"Disable", 1});
