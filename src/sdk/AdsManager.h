#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"

#include <functional>
#include <string>
#include <string_view>

namespace gatecrash::QELSDK {

// The ads hooks the game calls, the interstitial pacing state and the time-scale pause around an ad. No ad
// network stands behind the hooks; each call is announced on OnRequest so an integration can serve it.
class AdsManager : public platform::Component {
public:
    enum class CountOn { GameFinish = 0, RequestTimes = 1, Any = 2, Both = 3 };

    // One call of an ad hook, as an integration sees it.
    struct Request {
        std::string_view operation; // the hook's name, e.g. "ShowInterstitial"
        bool force = false;
    };
    static platform::Event<const Request&> OnRequest;

    static bool IsInitialized() { return initialized; }

    bool AdsEnable = true;

    std::string BannerAdUnitId() const;
    std::string InterstitialAdUnitId() const;
    std::string RewardedAdUnitId() const;
    std::string MRecAdUnitId() const;

    void ShowBanner() { Announce("ShowBanner"); }
    void HideBanner() { Announce("HideBanner"); }
    void LoadInterstitial() { Announce("LoadInterstitial"); }
    // The action is not called: no ad is shown.
    void ShowInterstitial(bool force, const std::function<void()>& action);
    void LoadRewardedAd() { Announce("LoadRewardedAd"); }
    void ShowRewardedAd(const std::function<void()>& OnAdWatched);
    void ShowMRec() { Announce("ShowMRec"); }
    void HideMRec() { Announce("HideMRec"); }

    // false pauses game time (remembering the scale), true restores the remembered scale.
    void SetTimeScaleActive(bool value);
    void ResetInterstitialDelay();
    bool CanInterstitial() const { return _delayInterstitial <= 0; }
    bool IsInterstitialOrRewardedVisible() const { return false; }

    void Reflect(platform::FieldVisitor& v) override;

private:
    static void Announce(std::string_view operation, bool force = false) {
        OnRequest.Invoke({operation, force});
    }

    static bool initialized;
    bool NoAds = false;
    bool _IsRemoted = false;
    float _onDisplayTimeScale = 1;
    float _delayInterstitial = 20;
    float _inactivityRemainingTime = 30;
};

} // namespace gatecrash::QELSDK

GATECRASH_ENUM_NAMES(gatecrash::QELSDK::AdsManager::CountOn, {"GameFinish", 0}, {"RequestTimes", 1},
                     {"Any", 2}, {"Both", 3});
