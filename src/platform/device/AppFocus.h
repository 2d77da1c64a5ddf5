#pragma once

#include "platform/core/Event.h"

namespace gatecrash::platform {

// Whether the app has the player's attention: the window (or the phone's foreground) reports losing and
// regaining focus here, and the game pauses on a loss. Listeners run on the main thread, between frames.
class AppFocus {
public:
    static Event<bool>& OnChanged(); // true: focus regained
    static void Report(bool focused) { OnChanged().Invoke(focused); }
};

} // namespace gatecrash::platform
