/*
 * Sets SIGXFSZ to ignored for the whole process, once, whichever thread calls first.
 */
#include "platform/system/FileSizeSignal.h"

#include <csignal>
#include <mutex>

namespace gatecrash::platform {

void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

} // namespace gatecrash::platform
