#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace gatecrash::platform {
class Text;
}

namespace gatecrash {

// The settings screen: three switches (sound, music, haptics) whose labels read "SOUND ON" / "SOUND OFF" and
// so on. A press flips the player's setting, which is stored at once and followed by audio and haptics.
class SettingsMenu : public platform::Component {
public:
    platform::Ref<platform::Text> soundLabel;
    platform::Ref<platform::Text> musicLabel;
    platform::Ref<platform::Text> hapticsLabel;

    void ToggleSound();
    void ToggleMusic();
    void ToggleHaptics();

    void OnEnable() override { ShowSettings(); }
    void Reflect(platform::FieldVisitor& v) override;

private:
    void ShowSettings();
};

} // namespace gatecrash
