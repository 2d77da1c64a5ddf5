#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventTriggerType.h"

#include <functional>

namespace gatecrash::platform {
class EventTrigger;
class Joystick;
} // namespace gatecrash::platform

namespace gatecrash {

class Counter;

// The playing canvas: the main menu until the first tap on play starts the game, then the playing menu. Other
// components attach their press and release handlers to its touch area.
class PlayingMenu : public platform::Component {
public:
    struct Controller {
        platform::Ref<platform::Joystick> joystick;
        platform::Ref<platform::EventTrigger> eventTrigger;

        void Reflect(platform::FieldVisitor& v);
    };

    platform::Ref<platform::SceneObject> mainMenu;
    platform::Ref<platform::SceneObject> playingMenu;
    Controller controller;
    // Shown by scene data; the menu itself does not play it.
    platform::Ref<Counter> counterPanel;
    platform::Ref<platform::SceneObject> hint;

    void OnStartPlay();
    void AddEventTrigger(platform::EventTriggerType type, std::function<void()> action);

    void OnStart() override;
    void Reflect(platform::FieldVisitor& v) override;
};

} // namespace gatecrash
