/*
 * Sets up the SDK once and keeps it alive across scenes. OnCreate publishes the configuration and
 * the component references in statics, then opens the event log if asked; OnStart begins the
 * connection checks. Until OnCreate has run, inst() has no manager to return and Config() gives
 * default values.
 */
#include "sdk/QELSDKManager.h"

#include "platform/core/Core.h"
#include "platform/system/Application.h"
#include "sdk/AdsManager.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/EventLogFile.h"
#include "toolkit/MyTools.h"

namespace gatecrash::QELSDK {

platform::Ref<QELSDK::AnalyticsManager> QELSDKManager::AnalyticsManager;
platform::Ref<QELSDK::AdsManager> QELSDKManager::AdsManager;
platform::Ref<QELSDKManager> QELSDKManager::instance;
QELSDKConfig QELSDKManager::config;
bool QELSDKManager::internetConnected = false;

namespace {
const auto registration = platform::ComponentRegistration<QELSDKManager>("QELSDKManager")
                              .Method("CheckConnection", &QELSDKManager::CheckConnection);
} // namespace

// Defined here because the unique_ptr member needs the complete EventLogFile type, which the
// header only declares.
QELSDKManager::QELSDKManager() = default;
QELSDKManager::~QELSDKManager() = default;

void QELSDKManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "sdk", sdk);
    Field(v, "integrateAds", integrateAds);
    Field(v, "qelAds", qelAds);
    Field(v, "noInternetCanvas", noInternetCanvas);
    Field(v, "debuggable", debuggable);
}

void QELSDKManager::OnCreate() {
    // Must come first, so a second copy leaves without touching the statics of the surviving one.
    if (instance && instance.Get() != this) {
        platform::Destroy(GetSceneObject());
        return;
    }
    // If loading fails, msConfig keeps the values it already had.
    if (auto loaded = QELSDKConfig::Load()) msConfig = std::move(*loaded);
    config = msConfig;
    instance = this;
    // The QELSDK prefix is needed because the bare name means the static member inside this class.
    AnalyticsManager = GetSceneObject().GetComponentInChildren<QELSDK::AnalyticsManager>(true);
    AdsManager = GetSceneObject().GetComponentInChildren<QELSDK::AdsManager>(true);
    GetSceneObject().MarkSurvivesLoad();
    if (config.logEventsToFile)
        eventLog =
            std::make_unique<EventLogFile>(platform::Application::DataFolder() / EventLogFile::FILE_NAME);
}

void QELSDKManager::OnStart() {
    if (sdk != SDK::Noun) StartRoutine(WatchConnection());
}

platform::Routine QELSDKManager::WatchConnection() {
    while (true) {
        CheckConnection();
        // Waits in real time, so checks go on while an ad holds the time scale at 0.
        co_await platform::WaitForSecondsRealtime{CONNECTION_CHECK_INTERVAL};
    }
}

void QELSDKManager::CheckConnection() {
    const bool connected = MyTools::CheckInternet();
    internetConnected = connected;
    // Needs a known earlier failure: a first check that succeeds raises nothing, while false
    // followed by true raises the event once.
    const bool reconnected = connected && _lastInternetCheckState.has_value() && !*_lastInternetCheckState;
    if (reconnected) OnReConnectToInternet.Invoke();
    // Stored after the comparison, which needs the previous result.
    _lastInternetCheckState = connected;
    if (noInternetCanvas) noInternetCanvas->SetActive(!connected);
}

// Calling this can change state: qelAds is cleared on false but never set on true.
bool QELSDKManager::IsAdsIntegrated() {
    const bool integrated = integrateAds && sdk != SDK::QELSDK;
    if (!integrated) qelAds = false;
    return integrated;
}

} // namespace gatecrash::QELSDK
