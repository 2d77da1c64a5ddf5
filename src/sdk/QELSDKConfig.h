#pragma once

#include "platform/core/FieldVisitor.h"
#include "sdk/AdsManager.h"
#include "sdk/BannerType.h"

#include <optional>
#include <string>

namespace gatecrash::QELSDK {

// The SDK's configuration asset: service identifiers (entered per build, never logged) and ad pacing.
struct QELSDKConfig {
    static constexpr const char* CONFIG_RESOURCES_PATH = "QELSDK/QELSDKConfig";

    std::string Name;
    std::string FbAppId;
    std::string FbClientToken;
    std::string appleId = "";
    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;
    std::string AdMobIosAppId = "";
    std::string AdMobAndroidAppId = "";
    std::string AppodealAppKey_Ios;
    std::string AppodealAppKey_Android;
    std::string IosBanner;
    std::string IosInterstitial;
    std::string IosRewarded;
    std::string IosMRec;
    std::string AndroidBanner;
    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidMRec;
    bool ShowBannerOnAwake = true;
    BannerType bannerType = BannerType::Adaptive;
    float InterstitialInterval = 20;
    float InactivityAdInterval = 30;
    AdsManager::CountOn CountOn = AdsManager::CountOn::GameFinish;
    int GameFinishCount = 3;
    int RequestTimes = 3;
    bool directedForChildren = false;
    // Appends every ad request and analytics event to analytics.jsonl in the data folder.
    bool logEventsToFile = false;

    void Reflect(platform::FieldVisitor& v);

    // The asset at CONFIG_RESOURCES_PATH; none (with an error line) when it is missing or malformed.
    static std::optional<QELSDKConfig> Load();
    void EditorConfig();
};

} // namespace gatecrash::QELSDK
