#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/particles/ParticleSystem.h"

#include <memory>
#include <vector>

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind BOX_HIT{"box-hit"};
inline const platform::GameEventKind BOX_BREAK{"box-break"};

namespace platform {
class Material;
class TextLabel3D;
} // namespace platform

// A breakable box: every start of a trigger contact with the player counts one hit down on its labels, and
// at zero the box hides and leaves its burst effect, coloured like the box, in the world.
class BoxObstacle : public platform::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    // Added to each channel of the box colour for the label text.
    static constexpr float TEXT_BRIGHTENING = 0.41558f;
    // Without a set count: 5, 10 or 15.
    static constexpr int DEFAULT_MIN_STEPS = 1;
    static constexpr int DEFAULT_MAX_STEPS = 4;
    static constexpr int DEFAULT_STEP = 5;

    platform::Ref<platform::ParticleSystem> collideEffect;
    platform::Ref<platform::SceneObject> boxDoneEffect;
    std::vector<platform::Ref<platform::TextLabel3D>> countText;
    bool random = false;
    int minRange = 1;
    int maxRange = 5;
    int multiplyFactor = 1;
    int count = 0;
    bool changeTextColor = true;
    std::shared_ptr<platform::Material> boxMat;
    // Valid while collideEffect lives.
    platform::ParticleSystem::MainModule* ceMain = nullptr;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnTriggerBegin(platform::Collider& other) override;

    void DeathFxColorSetup(const platform::Color& color);

private:
    void Collide();
    void ShowCount();
    void TintLabels(const platform::Color& color);
    void Break();
};

} // namespace gatecrash
