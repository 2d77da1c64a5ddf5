/*
 * Turns ad calls into announcements on OnRequest, supplies ad unit ids from the configuration and
 * pauses game time around an ad. Callers need no knowledge of who listens: EventLogFile, for one,
 * subscribes to the same event.
 */
#include "sdk/AdsManager.h"

#include "platform/core/Core.h"
#include "sdk/QELSDKManager.h"

namespace gatecrash::QELSDK {

platform::Event<const AdsManager::Request&> AdsManager::OnRequest;
bool AdsManager::initialized = false;

namespace {
const auto registration = platform::ComponentRegistration<AdsManager>("AdsManager")
                              .Method("ShowBanner", &AdsManager::ShowBanner)
                              .Method("HideBanner", &AdsManager::HideBanner)
                              .Method("ShowMRec", &AdsManager::ShowMRec)
                              .Method("HideMRec", &AdsManager::HideMRec)
                              .Method("SetTimeScaleActive", &AdsManager::SetTimeScaleActive)
                              .Method("ResetInterstitialDelay", &AdsManager::ResetInterstitialDelay);
} // namespace

// Like the three getters below, reads the configuration on each call, so values published later by
// QELSDKManager::OnCreate are picked up.
std::string AdsManager::BannerAdUnitId() const {
    return QELSDKManager::Config().AndroidBanner;
}
std::string AdsManager::InterstitialAdUnitId() const {
    return QELSDKManager::Config().AndroidInterstitial;
}
std::string AdsManager::RewardedAdUnitId() const {
    return QELSDKManager::Config().AndroidRewarded;
}
std::string AdsManager::MRecAdUnitId() const {
    return QELSDKManager::Config().AndroidMRec;
}

// Listeners receive the operation name and force; the callback is not passed on to them.
void AdsManager::ShowInterstitial(bool force, const std::function<void()>& /*action*/) {
    Announce("ShowInterstitial", force);
}

void AdsManager::ShowRewardedAd(const std::function<void()>& /*OnAdWatched*/) {
    Announce("ShowRewardedAd");
}

// Calls belong in pairs, false and then true: a second false in a row would remember 0 as the
// scale to restore.
void AdsManager::SetTimeScaleActive(bool value) {
    if (value) {
        platform::Time::SetTimeScale(_onDisplayTimeScale);
        return;
    }
    // Must be read before the scale is set to 0, or the running speed would be lost.
    _onDisplayTimeScale = platform::Time::TimeScale();
    platform::Time::SetTimeScale(0);
}

// With an interval of 20, CanInterstitial answers false until the delay has come down to 0.
void AdsManager::ResetInterstitialDelay() {
    _delayInterstitial = QELSDKManager::Config().InterstitialInterval;
}

void AdsManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "AdsEnable", AdsEnable);
}

} // namespace gatecrash::QELSDK
