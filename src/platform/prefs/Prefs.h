#pragma once

#include "platform/prefs/PrefsStore.h"

#include <memory>
#include <string>

namespace gatecrash::platform {

class Engine;

// The current engine's prefs store, as gameplay code reaches it. Install puts a store into an engine and
// commits its queued writes at the end of every frame; an engine without one gets an in-memory store on first
// use.
class Prefs {
public:
    static PrefsStore& Install(Engine& engine, std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void Save() { Store().Save(); }
};

} // namespace gatecrash::platform
