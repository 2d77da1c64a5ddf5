#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

namespace gatecrash {

// Lets scene data attach extra reactions to game start.
class GameUI : public platform::Component {
public:
    platform::SceneEvent<> OnGameStartEvent;

    void OnStart() override;
    void Reflect(platform::FieldVisitor& v) override;
};

} // namespace gatecrash
