#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"

#include <string>

namespace gatecrash::platform {
class MeshRenderer;
class TextLabel3D;
} // namespace gatecrash::platform

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind PLATE_REACHED{"plate-reached"};

// One plate of a finish run: shows its score multiplier and flashes once when the player (or the giant
// enemy) first reaches it.
class RankPlate : public platform::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* GIANT_ENEMY_TAG = "GiantEnemy";
    static constexpr float SATURATION_DROP = 0.3f;
    static constexpr float FLASH_DURATION = 0.15f;
    // Two round trips to the pale colour and back.
    static constexpr int FLASH_LOOPS = 4;

    platform::Ref<platform::MeshRenderer> plate;
    platform::Ref<platform::TextLabel3D> lRateText;
    platform::Ref<platform::TextLabel3D> rRateText;
    bool reached = false;

    // "x" and the value with one decimal, on each label that is set.
    void SetValue(float value);
    // The label text for a value: one decimal, halves rounded away from zero.
    static std::string RateText(float value);

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    void Flash();
};

} // namespace gatecrash
