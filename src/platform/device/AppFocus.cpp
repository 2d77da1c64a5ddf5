/*
 * Holds the one focus event that all callers share, created on first use.
 */
#include "platform/device/AppFocus.h"

namespace gatecrash::platform {

Event<bool>& AppFocus::OnChanged() {
    static Event<bool> changed;
    return changed;
}

} // namespace gatecrash::platform
