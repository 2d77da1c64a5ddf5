#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "sdk/QELSDKConfig.h"

#include <memory>
#include <optional>

namespace gatecrash::platform {
class SceneObject;
}

namespace gatecrash::QELSDK {

class AnalyticsManager;
class AdsManager;
class EventLogFile;

// The persistent SDK manager: publishes the configuration and the ads and analytics components found on its
// object or children, survives scene loads (a second copy destroys itself) and, unless the SDK choice is
// Noun, checks the internet connection every second.
class QELSDKManager : public platform::Component {
public:
    enum class SDK { Noun = 0, QELSDK = 1, BRASKO = 2, TURNIKEL = 3, FELDWIN = 4 };

    static constexpr const char* QELADS_KEY = "QELADS";
    static constexpr const char* QELSDK_DEBUG_KEY = "QELSDK_DEBUG";
    static constexpr float CONNECTION_CHECK_INTERVAL = 1.0f;

    QELSDKManager();
    ~QELSDKManager() override;

    static QELSDKManager* inst() { return instance.Get(); }
    static const QELSDKConfig& Config() { return config; }
    static bool IsInternetConnected() { return internetConnected; }

    static platform::Ref<QELSDK::AnalyticsManager> AnalyticsManager;
    static platform::Ref<QELSDK::AdsManager> AdsManager;

    platform::Event<> OnReConnectToInternet;

    SDK sdk = SDK::Noun;
    bool integrateAds = true;
    bool qelAds = false;
    QELSDKConfig msConfig;
    platform::Ref<platform::SceneObject> noInternetCanvas;
    bool debuggable = false;

    // True when ads are integrated and the SDK choice is not QELSDK; clears qelAds when false.
    bool IsAdsIntegrated();
    // One connection check (also run every second from the first frame on when sdk is not Noun).
    void CheckConnection();

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;

private:
    platform::Routine WatchConnection();

    static platform::Ref<QELSDKManager> instance;
    static QELSDKConfig config;
    static bool internetConnected;
    std::optional<bool> _lastInternetCheckState;
    std::unique_ptr<EventLogFile> eventLog;
};

} // namespace gatecrash::QELSDK

GATECRASH_ENUM_NAMES(gatecrash::QELSDK::QELSDKManager::SDK, {"Noun", 0}, {"QELSDK", 1}, {"BRASKO", 2},
                     {"TURNIKEL", 3}, {"FELDWIN", 4});
