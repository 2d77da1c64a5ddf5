/*
 * Keeps the game's start and finish flags and passes both moments on to analytics, ads and the
 * rating popup. OnCreate publishes the instance so that others can reach the two events; the class
 * adds its own handlers only in OnStart, so handlers appended before that run ahead of them.
 */
#include "flow/GameManager.h"

#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/device/RatePopup.h"
#include "sdk/AdsManager.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/QELSDKManager.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

platform::Ref<GameManager> GameManager::instance;

namespace {
const auto registration = platform::ComponentRegistration<GameManager>("GameManager")
                              .Method("ReloadGame", &GameManager::ReloadGame);
} // namespace

void GameManager::OnCreate() {
    instance = this;
    platform::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameManager::OnStart() {
    OnGameStartEvent += [this] { OnGameStart(); };
    OnGameFinishedEvent += [this](bool isLevelCompleted) { OnGameFinished(isLevelCompleted); };
    platform::RatePopup::ShowIfDue();
}

void GameManager::OnGameStart() {
    // A repeated start event ends here, so one game is reported as started once; isPlaying is not
    // set back to false in this class.
    if (isPlaying) return;
    isPlaying = true;
    QELSDK::AnalyticsManager::OnGameStarted(LevelManager::Level());
    AskForInterstitial();
}

void GameManager::OnGameFinished(bool isLevelCompleted) {
    // Only a completed level counts towards the rating popup, while analytics hears of both
    // outcomes.
    if (isLevelCompleted) platform::RatePopup::CountCustomEvent();
    QELSDK::AnalyticsManager::OnGameFinished(isLevelCompleted);
    isPlayerFinish = true;
}

void GameManager::ReloadGame() {
    AskForInterstitial();
    MyTools::ReloadScene();
}

void GameManager::AskForInterstitial() {
    // A game scene started without the start-up scene has no SDK manager; it just shows no ads.
    if (QELSDK::AdsManager* ads = QELSDK::QELSDKManager::AdsManager.Get())
        ads->ShowInterstitial(false, nullptr);
    else
        platform::Log::Warning("GameManager: no AdsManager; interstitial request skipped");
}

} // namespace gatecrash
