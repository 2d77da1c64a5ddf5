/*
 * Loads the SDK configuration from its resource and describes its fields to a visitor.
 * QELSDKManager loads it on creation and publishes a copy, which the other SDK classes read
 * through Config().
 */
#include "sdk/QELSDKConfig.h"

#include "platform/assets/Resources.h"
#include "platform/system/Application.h"

namespace gatecrash::QELSDK {

// The strings are the names under which values are stored, so renaming one cuts existing assets
// off from that field. The visitor also receives secret keys and client tokens, so one that prints
// values must not be run over this record.
void QELSDKConfig::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "Name", Name);
    Field(v, "FbAppId", FbAppId);
    Field(v, "FbClientToken", FbClientToken);
    Field(v, "appleId", appleId);
    Field(v, "gameAnalyticsIosGameKey", gameAnalyticsIosGameKey);
    Field(v, "gameAnalyticsIosSecretKey", gameAnalyticsIosSecretKey);
    Field(v, "gameAnalyticsAndroidGameKey", gameAnalyticsAndroidGameKey);
    Field(v, "gameAnalyticsAndroidSecretKey", gameAnalyticsAndroidSecretKey);
    Field(v, "AdMobIosAppId", AdMobIosAppId);
    Field(v, "AdMobAndroidAppId", AdMobAndroidAppId);
    Field(v, "AppodealAppKey_Ios", AppodealAppKey_Ios);
    Field(v, "AppodealAppKey_Android", AppodealAppKey_Android);
    Field(v, "IosBanner", IosBanner);
    Field(v, "IosInterstitial", IosInterstitial);
    Field(v, "IosRewarded", IosRewarded);
    Field(v, "IosMRec", IosMRec);
    Field(v, "AndroidBanner", AndroidBanner);
    Field(v, "AndroidInterstitial", AndroidInterstitial);
    Field(v, "AndroidRewarded", AndroidRewarded);
    Field(v, "AndroidMRec", AndroidMRec);
    Field(v, "ShowBannerOnAwake", ShowBannerOnAwake);
    Field(v, "bannerType", bannerType);
    Field(v, "InterstitialInterval", InterstitialInterval);
    Field(v, "InactivityAdInterval", InactivityAdInterval);
    Field(v, "CountOn", CountOn);
    Field(v, "GameFinishCount", GameFinishCount);
    Field(v, "RequestTimes", RequestTimes);
    Field(v, "directedForChildren", directedForChildren);
    Field(v, "logEventsToFile", logEventsToFile);
}

// An empty result leaves the choice of fallback to the caller; QELSDKManager keeps the
// configuration it already holds in msConfig.
std::optional<QELSDKConfig> QELSDKConfig::Load() {
    return platform::Resources::LoadRecord<QELSDKConfig>(CONFIG_RESOURCES_PATH);
}

// Overwrites Name in this object only; nothing is written back to the asset.
void QELSDKConfig::EditorConfig() {
    Name = platform::Application::ProductName();
}

} // namespace gatecrash::QELSDK
