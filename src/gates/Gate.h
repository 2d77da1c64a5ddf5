#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind GATE_POSITIVE{"gate-positive"};
inline const platform::GameEventKind GATE_NEGATIVE{"gate-negative"};

namespace platform {
class MeshRenderer;
class SpriteRenderer;
class TextLabel3D;
} // namespace platform

class GateProperties;
class GatesManager;
class GatesParent;

// One gate panel: takes a kind and a number when it starts, and when the player runs through it raises the
// kind's event with its number, hides the rest of its group and disappears.
class Gate : public platform::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    bool setManually = false;
    int gateClassIndex = 0;
    bool randomNumber = true;
    bool debugMode = false;
    platform::Ref<platform::MeshRenderer> _gateRenderer;
    platform::Ref<platform::TextLabel3D> lableText;
    platform::Ref<platform::TextLabel3D> valueText;
    platform::Ref<platform::SpriteRenderer> gradiant;
    platform::Ref<platform::SpriteRenderer> sprite;
    int number = 0;
    std::function<void(int)> OnEnterGateEvent;
    platform::Ref<GatesParent> gp;

    // "+5", "-5", "0".
    static std::string FormatNumber(int value);

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    GateProperties* TakeKind(GatesManager& manager) const;
    void Show(const GatesManager& manager, const GateProperties& kind);
};

} // namespace gatecrash
