/*
 * Checks the static haptics and rate popup calls through devices that record what they were asked
 * to do. The calls go to the device currently in place, so a test either casts Device() to its
 * recording type or installs a recorder of its own.
 */
#include "platform/device/Haptics.h"
#include "platform/device/RatePopup.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/device/RecordingRatePopup.h"
#include "support/EngineFixture.h"

#include <memory>
#include <stdexcept>

using namespace gatecrash::platform;

namespace {

class DeviceHooksTest : public gatecrash::testing::EngineFixture {};

TEST_F(DeviceHooksTest, HapticsRecordsPresetsOnTheDefaultDevice) {
    Haptics::Play(HapticPreset::MediumImpact);
    Haptics::Play(HapticPreset::Failure);
    auto* recorder = dynamic_cast<RecordingHaptics*>(&Haptics::Device());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->Played(),
              (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::Failure}));
    EXPECT_TRUE(Logs().Contains(LogLevel::Debug, "haptic MediumImpact"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Debug, "haptic Failure"));
}

TEST_F(DeviceHooksTest, InstalledDeviceReceivesTheRequests) {
    auto device = std::make_unique<RecordingHaptics>();
    // Taken before the move, which leaves the unique_ptr empty while the device itself lives on.
    RecordingHaptics& installed = *device;
    Haptics::Install(Engine(), std::move(device));
    Haptics::Play(HapticPreset::Success);
    EXPECT_EQ(&Haptics::Device(), &installed);
    EXPECT_EQ(installed.Played().size(), 1u);
}

TEST_F(DeviceHooksTest, RatePopupShowsOnceDueAfterThreeCustomEvents) {
    // A reference cast throws std::bad_cast if the device has another type, so the test cannot go
    // on with a wrong one.
    auto& popup = dynamic_cast<RecordingRatePopup&>(RatePopup::Device());
    RatePopup::ShowIfDue();
    RatePopup::CountCustomEvent();
    RatePopup::CountCustomEvent();
    RatePopup::ShowIfDue();
    EXPECT_EQ(popup.TimesShown(), 0);

    RatePopup::CountCustomEvent();
    RatePopup::ShowIfDue();
    RatePopup::ShowIfDue(); // not due again until three more events
    EXPECT_EQ(popup.TimesShown(), 1);
    // Requests count whether or not the popup appears: one before any event, one after two events
    // and two after the third.
    EXPECT_EQ(popup.ShowRequests(), 4);
    EXPECT_EQ(popup.CustomEvents(), 3);
    EXPECT_EQ(Logs().Count("rate popup shown"), 1);
}

TEST_F(DeviceHooksTest, RatePopupNeedsAPositiveEventCount) {
    EXPECT_THROW(RecordingRatePopup(0), std::invalid_argument);
    // With a count of one, a single event makes the popup due.
    RecordingRatePopup everyLevel(1);
    everyLevel.CountCustomEvent();
    everyLevel.ShowIfDue();
    EXPECT_EQ(everyLevel.TimesShown(), 1);
}

} // namespace
