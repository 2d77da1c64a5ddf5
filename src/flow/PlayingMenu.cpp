/*
 * Replaces the main menu with the playing menu and raises the game start event when play is
 * pressed. It also lets other components append handlers to the touch area's event trigger, which
 * must be set in the controller for them to be added.
 */
#include "flow/PlayingMenu.h"

#include "currency/Counter.h"
#include "flow/GameManager.h"
#include "platform/core/Core.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Joystick.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<PlayingMenu>("PlayingMenu")
                              .Method("OnStartPlay", &PlayingMenu::OnStartPlay);
} // namespace

void PlayingMenu::Controller::Reflect(platform::FieldVisitor& v) {
    Field(v, "joystick", joystick);
    Field(v, "eventTrigger", eventTrigger);
}

void PlayingMenu::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "mainMenu", mainMenu);
    Field(v, "playingMenu", playingMenu);
    Field(v, "controller", controller);
    Field(v, "counterPanel", counterPanel);
    Field(v, "hint", hint);
}

void PlayingMenu::OnStart() {
    if (playingMenu) playingMenu->SetActive(false);
}

void PlayingMenu::OnStartPlay() {
    GameManager* game = GameManager::inst();
    if (!game) return platform::Log::Warning("PlayingMenu: no GameManager; the game cannot start");
    // A repeated press must not raise the start event a second time.
    if (game->isPlaying) return;
    // The menus change before the event is raised, so start handlers already find the playing menu
    // active.
    if (mainMenu) mainMenu->SetActive(false);
    if (playingMenu) playingMenu->SetActive(true);
    game->OnGameStartEvent.Invoke();
}

void PlayingMenu::AddEventTrigger(platform::EventTriggerType type, std::function<void()> action) {
    // An empty std::function throws when called, so it is refused here instead of failing at the
    // touch.
    if (!action) return;
    platform::EventTrigger* trigger = controller.eventTrigger.Get();
    if (!trigger)
        return platform::Log::Warning("PlayingMenu: no event trigger on the touch area; handler not added");
    // Each call appends an entry of its own, so a new handler does not replace an earlier one of
    // the same type.
    platform::EventTrigger::Entry entry;
    entry.eventID = type;
    entry.callback.AddListener(std::move(action));
    trigger->triggers.push_back(std::move(entry));
}

} // namespace gatecrash
