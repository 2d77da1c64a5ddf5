/*
 * Builds the start-up objects that outlast a game scene, then lets a test load the scene's
 * managers as often as it likes. The constructor makes the data folder, prefs, popup and SDK
 * object once; each Load replaces only the managers, clears the event list and subscribes to the
 * new managers, so the prefs and the interstitial count carry over between loads.
 */
#include "support/FlowFixture.h"

#include "platform/device/RatePopup.h"
#include "platform/system/Application.h"
#include "platform/ui/Text.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/QELSDKManager.h"

namespace gatecrash::testing {

FlowFixture::FlowFixture() {
    platform::Application::SetDataFolderOverride(dataFolder.Path());
    platform::Prefs::Install(Engine(), platform::PrefsStore::InMemory());
    popup = static_cast<platform::RecordingRatePopup*>(
        &platform::RatePopup::Install(Engine(), std::make_unique<platform::RecordingRatePopup>()));
    // Subscribed before the SDK components exist, so a request made while they start up is counted
    // too.
    adToken = QELSDK::AdsManager::OnRequest.Subscribe([this](const QELSDK::AdsManager::Request& request) {
        if (request.operation == "ShowInterstitial") ++interstitials;
    });
    platform::SceneObject& sdk = Create("QELSDK");
    Scene().BeginCreationBatch();
    sdk.AddComponent<QELSDK::QELSDKManager>();
    sdk.AddComponent<QELSDK::AnalyticsManager>();
    sdk.AddComponent<QELSDK::AdsManager>();
    Scene().EndCreationBatch();
}

FlowFixture::~FlowFixture() {
    // The event is static and its handler captures this fixture, so the handler must go before the
    // fixture does.
    QELSDK::AdsManager::OnRequest.Unsubscribe(adToken);
    platform::Application::ResetForTests();
}

void FlowFixture::Load() {
    if (managers) Scene().DestroyImmediate(*managers);
    // Cleared after the old managers are destroyed, so nothing they raise on the way out is left
    // in the list.
    events.clear();
    managers = &Create("Managers");
    Scene().BeginCreationBatch();
    managers->AddComponent<GameManager>();
    auto& level = managers->AddComponent<LevelManager>();
    // Set inside the batch, so the text is in place before the manager's OnCreate.
    level.levelText = &Create("levelText", &managers->GetTransform()).AddComponent<platform::Text>();
    Scene().EndCreationBatch();
    // Needs the new instances, so it follows the batch, and precedes the step so that first-frame
    // events are recorded.
    RecordEvents();
    Step();
}

void FlowFixture::RecordEvents() {
    Level().OnLevelFinishedEvent += [this] { events.push_back("finished"); };
    Level().OnLevelFailedEvent += [this] { events.push_back("failed"); };
    Level().OnLevelFailedManyTimesEvent += [this] { events.push_back("failed-many-times"); };
    Game().OnGameStartEvent += [this] { events.push_back("start"); };
    Game().OnGameFinishedEvent += [this](bool won) { events.push_back(won ? "game-won" : "game-lost"); };
}

} // namespace gatecrash::testing
