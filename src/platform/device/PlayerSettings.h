#pragma once

#include "platform/core/Event.h"

namespace gatecrash::platform {

class Engine;
class PrefsStore;

// The player's comfort switches (sound, music, haptics), each on or off, kept in the prefs store. A stored
// value other than 0 or 1 reads as the default (on). Changes are written at once and announced on
// OnChanged; the audio and haptics modules follow them. Without an installed instance everything is on.
class PlayerSettings {
public:
    static constexpr const char* SOUND_KEY = "settingsSound";
    static constexpr const char* MUSIC_KEY = "settingsMusic";
    static constexpr const char* HAPTICS_KEY = "settingsHaptics";

    // Reads the store once; later calls answer the installed instance.
    static PlayerSettings& Install(Engine& engine);
    static PlayerSettings* TryCurrent();
    explicit PlayerSettings(PrefsStore& store);

    bool Sound() const { return sound; }
    bool Music() const { return music; }
    bool Haptics() const { return haptics; }
    void SetSound(bool on) { Set(sound, SOUND_KEY, on); }
    void SetMusic(bool on) { Set(music, MUSIC_KEY, on); }
    void SetHaptics(bool on) { Set(haptics, HAPTICS_KEY, on); }

    Event<> OnChanged;

private:
    bool Read(const char* key) const;
    void Set(bool& field, const char* key, bool on);

    PrefsStore& store;
    bool sound = true;
    bool music = true;
    bool haptics = true;
};

} // namespace gatecrash::platform
