/*
 * Drives the SDK manager and its ads and analytics services through start-up, connection checks,
 * pausing, ad requests, event logging and configuration loading. The fixture redirects the data
 * folder and the reachability probe, so a test cuts the network by flipping a flag and then
 * advances time until the next check. CreateManager has to run before the static service handles
 * are used. The events, the time scale and the content root are static too, so tests that change
 * them put them back at their end.
 */
#include "platform/assets/ContentRoot.h"
#include "platform/system/Application.h"
#include "sdk/AdsManager.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/EventLogFile.h"
#include "sdk/QELSDKManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace gatecrash;
using namespace gatecrash::platform;
using QELSDK::AdsManager;
using QELSDK::AnalyticsManager;
using QELSDK::QELSDKManager;

namespace {

class QELSDKTest : public gatecrash::testing::EngineFixture {
protected:
    QELSDKTest() {
        Application::SetDataFolderOverride(dataFolder.Path());
        // Reads the flag through this on each call, so a test can change the connection at any
        // moment. The probe must therefore not outlive the fixture.
        Application::SetReachabilityProbe([this] {
            return online ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
        });
    }
    // Runs before the members are destroyed, so the overrides are dropped while the folder and the
    // flag they refer to still exist.
    ~QELSDKTest() override { Application::ResetForTests(); }

    // A manager object with the ads and analytics components on a child, as the start-up scene has it.
    QELSDKManager& CreateManager(QELSDKManager::SDK sdk) {
        SceneObject& root = Create("QELSDK");
        // Batched so that sdk, the canvas and the child services are all in place when the manager
        // starts; without it the manager could start with its default fields and no services.
        Scene().BeginCreationBatch();
        auto& manager = root.AddComponent<QELSDKManager>();
        manager.sdk = sdk;
        // A separate root object, not a child of the manager, so that hiding it leaves the
        // services active.
        manager.noInternetCanvas = &Create("NoInternet");
        SceneObject& services = Create("Services", &root.GetTransform());
        services.AddComponent<AnalyticsManager>();
        services.AddComponent<AdsManager>();
        Scene().EndCreationBatch();
        return manager;
    }

    gatecrash::testing::TempFolder dataFolder;
    bool online = true;
};

TEST_F(QELSDKTest, ManagerPublishesItselfAndItsServicesAndASecondCopyDestroysItself) {
    QELSDKManager& manager = CreateManager(QELSDKManager::SDK::Noun);
    EXPECT_EQ(QELSDKManager::inst(), &manager);
    ASSERT_TRUE(QELSDKManager::AdsManager);
    ASSERT_TRUE(QELSDKManager::AnalyticsManager);
    EXPECT_TRUE(manager.GetSceneObject().SurvivesLoad());
    EXPECT_TRUE(AnalyticsManager::IsInitialized());

    SceneObject& second = Create("SecondSDK");
    second.AddComponent<QELSDKManager>();
    // Taken before the step, because the plain reference is no longer valid once the object
    // destroys itself; the Ref then tests false.
    const Ref<SceneObject> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(QELSDKManager::inst(), &manager);
}

TEST_F(QELSDKTest, ConnectionCheckRaisesReconnectionOncePerReturnAndNeverOnTheFirstCheck) {
    QELSDKManager& manager = CreateManager(QELSDKManager::SDK::QELSDK);
    SceneObject& screen = *manager.noInternetCanvas;
    int reconnections = 0;
    manager.OnReConnectToInternet += [&] { ++reconnections; };

    // The first check finds a connection and hides the screen. There was no loss before it, so it
    // does not count as a return.
    Step();
    EXPECT_TRUE(QELSDKManager::IsInternetConnected());
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_EQ(reconnections, 0);

    online = false;
    // Slightly more than a second, enough for the next periodic check to notice the change.
    Advance(1.05f);
    EXPECT_FALSE(QELSDKManager::IsInternetConnected());
    EXPECT_TRUE(screen.ActiveSelf());

    online = true;
    Advance(1.0f);
    EXPECT_TRUE(QELSDKManager::IsInternetConnected());
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_EQ(reconnections, 1);

    // Further checks run while the connection holds. Only the change from offline to online raises
    // the event, so the count stays at 1.
    Advance(3.0f);
    EXPECT_EQ(reconnections, 1);
}

TEST_F(QELSDKTest, FirstCheckWhileOfflineThenOnlineRaisesOnce) {
    online = false;
    // A different SDK value from the test above; both run the check.
    QELSDKManager& manager = CreateManager(QELSDKManager::SDK::BRASKO);
    int reconnections = 0;
    manager.OnReConnectToInternet += [&] { ++reconnections; };
    // An offline first check raises nothing but is remembered, so the next online one counts as a
    // return.
    Step();
    EXPECT_EQ(reconnections, 0);
    online = true;
    Advance(1.05f);
    EXPECT_EQ(reconnections, 1);
}

TEST_F(QELSDKTest, NounRunsNoCheckAndLeavesTheScreenAlone) {
    online = false;
    QELSDKManager& manager = CreateManager(QELSDKManager::SDK::Noun);
    // Hidden by hand while offline: a running check would show it again within the 3 s.
    manager.noInternetCanvas->SetActive(false);
    Advance(3);
    EXPECT_FALSE(manager.noInternetCanvas->ActiveSelf());
}

TEST_F(QELSDKTest, TimeScalePauseSavesTheCurrentScale) {
    CreateManager(QELSDKManager::SDK::Noun);
    AdsManager& ads = *QELSDKManager::AdsManager;
    Time::SetTimeScale(0.8f);
    // Pausing stores the current 0.8 and sets 0; resuming restores the stored value instead of
    // assuming 1.
    ads.SetTimeScaleActive(false);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ads.SetTimeScaleActive(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f);

    // Two pauses in a row save 0 the second time, so the resume leaves the game paused.
    ads.SetTimeScaleActive(false);
    ads.SetTimeScaleActive(false);
    ads.SetTimeScaleActive(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // The scale is static and is 0 at this point, which would freeze later tests.
    Time::SetTimeScale(1);
}

TEST_F(QELSDKTest, InterstitialDelayAndHooks) {
    QELSDKManager& manager = CreateManager(QELSDKManager::SDK::Noun);
    AdsManager& ads = *QELSDKManager::AdsManager;
    EXPECT_FALSE(ads.CanInterstitial());
    ads.ResetInterstitialDelay();
    // Just after a reset no time has passed, so only an interval of zero or less allows an ad;
    // with 20 s the answer is false. Comparing with the configuration keeps the test valid for
    // either.
    EXPECT_EQ(ads.CanInterstitial(), QELSDKManager::Config().InterstitialInterval <= 0);
    EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());

    std::vector<std::string> requests;
    const auto token = AdsManager::OnRequest.Subscribe([&](const AdsManager::Request& r) {
        // The exclamation mark records force, so one list checks the operation, its flag and the
        // order together.
        requests.push_back(std::string(r.operation) + (r.force ? "!" : ""));
    });
    bool called = false;
    ads.ShowInterstitial(true, [&] { called = true; });
    ads.ShowRewardedAd([&] { called = true; });
    ads.ShowBanner();
    // The handler refers to the local list, so it must leave the static event before the test
    // returns.
    AdsManager::OnRequest.Unsubscribe(token);
    // A request is announced to subscribers, but neither callback runs, so no reward is given.
    EXPECT_FALSE(called);
    EXPECT_EQ(requests, (std::vector<std::string>{"ShowInterstitial!", "ShowRewardedAd", "ShowBanner"}));

    manager.integrateAds = true;
    manager.sdk = QELSDKManager::SDK::QELSDK;
    manager.qelAds = true;
    // The query has a side effect: it answers false although both flags are on, and it clears
    // qelAds. The next check therefore has to follow it.
    EXPECT_FALSE(manager.IsAdsIntegrated());
    EXPECT_FALSE(manager.qelAds);
}

TEST_F(QELSDKTest, AnalyticsRecordsTheLevelAndRaisesItsEvents) {
    std::vector<std::string> seen;
    const auto started = AnalyticsManager::OnGameStartedEvent.Subscribe([&] { seen.push_back("started"); });
    const auto finished = AnalyticsManager::OnGameFinishedEvent.Subscribe(
        [&](bool won) { seen.push_back(won ? "won" : "lost"); });
    AnalyticsManager::OnGameStarted(4);
    AnalyticsManager::OnGameFinished(false);
    AnalyticsManager::OnGameFinished(true, 120);
    AnalyticsManager::OnGameStartedEvent.Unsubscribe(started);
    AnalyticsManager::OnGameFinishedEvent.Unsubscribe(finished);
    // Finishing a level leaves the number set at its start, whether it was lost or won.
    EXPECT_EQ(AnalyticsManager::currentLevel, 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "lost", "won"}));
}

TEST_F(QELSDKTest, EventLogFileWritesOneJsonLinePerRequestAndEvent) {
    gatecrash::testing::TempFolder folder;
    {
        // Created before the requests and events it has to record. The block ends its life, which
        // stops the recording and closes the file before it is read below.
        QELSDK::EventLogFile log(folder / QELSDK::EventLogFile::FILE_NAME);
        CreateManager(QELSDKManager::SDK::Noun);
        AnalyticsManager::OnGameStarted(2);
        QELSDKManager::AdsManager->ShowInterstitial(false, nullptr);
        AnalyticsManager::OnGameFinished(true);
    }
    // Once the log is gone nothing more is written.
    AnalyticsManager::OnGameStarted(3);

    std::ifstream in(folder / QELSDK::EventLogFile::FILE_NAME);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // Four calls were made, but the last came after the log was gone, so three lines remain. Each
    // was parsed by itself, so no object may spread over several lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_EQ(lines[0]["level"], 2);
    EXPECT_EQ(lines[1]["event"], "ad_request");
    EXPECT_EQ(lines[1]["operation"], "ShowInterstitial");
    EXPECT_EQ(lines[1]["force"], false);
    EXPECT_EQ(lines[2]["event"], "game_finished");
    EXPECT_EQ(lines[2]["completed"], true);
}

TEST_F(QELSDKTest, ShippedConfigurationLoadsAndSwitchesTheEventLogOn) {
    // Must come before CreateManager, so that the manager picks up the shipped configuration too.
    ContentRoot::Set(GATECRASH_CONTENT_DIR);
    const auto config = QELSDK::QELSDKConfig::Load();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->bannerType, QELSDK::BannerType::Adaptive);
    EXPECT_EQ(config->CountOn, AdsManager::CountOn::GameFinish);
    EXPECT_FLOAT_EQ(config->InterstitialInterval, 20);
    EXPECT_TRUE(config->logEventsToFile);

    CreateManager(QELSDKManager::SDK::Noun);
    EXPECT_TRUE(QELSDKManager::Config().logEventsToFile);
    QELSDKManager::AdsManager->ShowInterstitial(false, nullptr);
    // No log is created by the test itself: the manager opens it in the overridden data folder
    // because the configuration asks for it.
    EXPECT_TRUE(std::filesystem::exists(dataFolder / QELSDK::EventLogFile::FILE_NAME));
    ContentRoot::Set({});
}

TEST_F(QELSDKTest, MissingOrMalformedConfigurationAnswersNone) {
    gatecrash::testing::TempFolder content;
    ContentRoot::Set(content.Path());
    // An empty content folder gives no configuration at all instead of one filled with defaults.
    EXPECT_FALSE(QELSDK::QELSDKConfig::Load().has_value());

    std::filesystem::create_directories(content / "resources/QELSDK");
    // Three kinds of fault: text that is not JSON, an unknown name for a banner type, and a string
    // where a number belongs.
    for (const char* bad :
         {"{ not json", R"({"bannerType": "Huge"})", R"({"InterstitialInterval": "soon"})"}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it; each pass replaces the previous text.
        std::ofstream(content / "resources/QELSDK/QELSDKConfig.json") << bad;
        EXPECT_FALSE(QELSDK::QELSDKConfig::Load().has_value()) << bad;
    }
    EXPECT_TRUE(Logs().HasErrors());
    // The temporary folder goes away with the test, so the root must not keep pointing at it.
    ContentRoot::Set({});
}

} // namespace
