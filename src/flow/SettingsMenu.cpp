/*
 * Flips one of three player settings and rewrites the labels from the stored values. The menu
 * keeps no copy of the settings: a toggle reads the current value, sets its opposite and calls
 * ShowSettings. OnEnable makes the same call, so the labels also match after a change made while
 * the screen was hidden.
 */
#include "flow/SettingsMenu.h"

#include "platform/core/Core.h"
#include "platform/device/PlayerSettings.h"
#include "platform/ui/Text.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<SettingsMenu>("SettingsMenu")
                              .Method("ToggleSound", &SettingsMenu::ToggleSound)
                              .Method("ToggleMusic", &SettingsMenu::ToggleMusic)
                              .Method("ToggleHaptics", &SettingsMenu::ToggleHaptics);

platform::PlayerSettings& Settings() {
    return platform::PlayerSettings::Install(platform::Engine::Current());
}

// The space belongs to the ending, so `name` is passed without one. A label that is not set is
// skipped, and its switch still works.
void Label(const platform::Ref<platform::Text>& label, const char* name, bool on) {
    if (label) label->SetText(std::string(name) + (on ? " ON" : " OFF"));
}
} // namespace

void SettingsMenu::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "soundLabel", soundLabel);
    Field(v, "musicLabel", musicLabel);
    Field(v, "hapticsLabel", hapticsLabel);
}

void SettingsMenu::ToggleSound() {
    Settings().SetSound(!Settings().Sound());
    ShowSettings();
}

void SettingsMenu::ToggleMusic() {
    Settings().SetMusic(!Settings().Music());
    ShowSettings();
}

void SettingsMenu::ToggleHaptics() {
    Settings().SetHaptics(!Settings().Haptics());
    ShowSettings();
}

void SettingsMenu::ShowSettings() {
    // Reads the values back after the change, so the labels show what the settings hold, not what
    // was asked for.
    const platform::PlayerSettings& settings = Settings();
    Label(soundLabel, "SOUND", settings.Sound());
    Label(musicLabel, "MUSIC", settings.Music());
    Label(hapticsLabel, "HAPTICS", settings.Haptics());
}

} // namespace gatecrash
