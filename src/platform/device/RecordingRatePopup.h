#pragma once

#include "platform/device/IRatePopupDevice.h"

namespace gatecrash::platform {

// Headless stand-in: due once `eventsPerShow` custom events (completed levels) have been counted since it was
// last shown; showing only records and logs "rate popup shown" at debug level.
class RecordingRatePopup : public IRatePopupDevice {
public:
    static constexpr int DEFAULT_EVENTS_PER_SHOW = 3;

    // Throws std::invalid_argument for fewer than one event per show.
    explicit RecordingRatePopup(int eventsPerShow = DEFAULT_EVENTS_PER_SHOW);

    void ShowIfDue() override;
    void CountCustomEvent() override;

    int ShowRequests() const { return showRequests; }
    int CustomEvents() const { return customEvents; }
    int TimesShown() const { return timesShown; }

private:
    int eventsPerShow;
    int eventsSinceShown = 0;
    int showRequests = 0;
    int customEvents = 0;
    int timesShown = 0;
};

} // namespace gatecrash::platform
