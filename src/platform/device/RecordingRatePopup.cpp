/*
 * Decides whether the popup is due from counters alone: events raise eventsSinceShown, and a
 * successful show resets it.
 */
#include "platform/device/RecordingRatePopup.h"

#include "platform/core/Log.h"

#include <stdexcept>
#include <string>

namespace gatecrash::platform {

RecordingRatePopup::RecordingRatePopup(int eventsPerShow) : eventsPerShow(eventsPerShow) {
    if (eventsPerShow < 1)
        throw std::invalid_argument("Rate popup needs at least one event per show, got " +
                                    std::to_string(eventsPerShow));
}

void RecordingRatePopup::ShowIfDue() {
    // Counted before the due check, so refused requests are included.
    ++showRequests;
    if (eventsSinceShown < eventsPerShow) {
        Log::Debug("rate popup not due");
        return;
    }
    // Surplus events are dropped: at 3 per show, 5 events allow one show and the next needs 3
    // more.
    eventsSinceShown = 0;
    ++timesShown;
    Log::Debug("rate popup shown");
}

void RecordingRatePopup::CountCustomEvent() {
    ++customEvents;
    ++eventsSinceShown;
    Log::Debug("rate popup custom event " + std::to_string(customEvents));
}

} // namespace gatecrash::platform
