#pragma once

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/device/RecordingRatePopup.h"
#include "platform/prefs/Prefs.h"
#include "sdk/AdsManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace gatecrash::testing {

// A game scene's managers beside a start-up SDK manager, on an engine with an in-memory prefs store, a
// recording rate popup and a temporary data folder. Load() stands
// for one load of the game scene: it replaces the previous managers with fresh ones.
class FlowFixture : public EngineFixture {
protected:
    FlowFixture();
    ~FlowFixture() override;

    // Fresh GameManager and LevelManager, created in that order inside one creation batch.
    void Load();
    GameManager& Game() { return *GameManager::inst(); }
    LevelManager& Level() { return *LevelManager::inst(); }
    platform::PrefsStore& Store() { return platform::Prefs::Store(); }
    platform::RecordingRatePopup& Popup() { return *popup; }
    // Interstitial requests seen since the fixture was made ("ShowInterstitial" ads requests).
    int Interstitials() const { return interstitials; }
    // The level and game events of the current load, in the order raised.
    const std::vector<std::string>& Events() const { return events; }
    void ClearEvents() { events.clear(); }

private:
    void RecordEvents();

    TempFolder dataFolder;
    platform::RecordingRatePopup* popup = nullptr;
    platform::SceneObject* managers = nullptr;
    std::vector<std::string> events;
    int interstitials = 0;
    platform::Event<const QELSDK::AdsManager::Request&>::Token adToken = 0;
};

} // namespace gatecrash::testing
