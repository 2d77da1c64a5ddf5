/*
 * Loads the switches from the prefs store at construction and answers from memory afterwards.
 * Setters go through Set, which updates the store, then the cached field, then the listeners.
 */
#include "platform/device/PlayerSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

#include <string>

namespace gatecrash::platform {

PlayerSettings& PlayerSettings::Install(Engine& engine) {
    if (PlayerSettings* installed = engine.TryService<PlayerSettings>()) return *installed;
    // The engine's own store wins over Prefs::Store(). The settings keep a reference to it, so it
    // must outlive them.
    PrefsStore* store = engine.TryService<PrefsStore>();
    return engine.AddService(std::make_unique<PlayerSettings>(store ? *store : Prefs::Store()));
}

PlayerSettings::PlayerSettings(PrefsStore& store)
    : store(store), sound(Read(SOUND_KEY)), music(Read(MUSIC_KEY)), haptics(Read(HAPTICS_KEY)) {}

PlayerSettings* PlayerSettings::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->TryService<PlayerSettings>() : nullptr;
}

bool PlayerSettings::Read(const char* key) const {
    const int stored = store.GetInt(key, 1);
    if (stored == 0 || stored == 1) return stored == 1;
    Log::Warning(std::string("Setting ") + key + " has the value " + std::to_string(stored) +
                 "; using the default (on)");
    return true;
}

void PlayerSettings::Set(bool& field, const char* key, bool on) {
    // Written even when the switch is unchanged: a stored 7 that was read as on becomes 1 after
    // SetSound(true), with no OnChanged.
    store.SetInt(key, on ? 1 : 0);
    if (field == on) return;
    // Assigned before the event, so listeners that read the switch see the new value.
    field = on;
    OnChanged.Invoke();
}

} // namespace gatecrash::platform
