#pragma once

#include <functional>

namespace gatecrash::platform {

// The worker threads (oneTBB) when the build has them, else the calling thread. Every call returns once all
// its work is done, so the caller may read what the work wrote. Work handed to the workers must touch only
// what it was given: no scene object, no engine service, nothing another range writes.
class Workers {
public:
    static bool IsParallel();
    // How many threads take part in the work, the calling one included (1 without workers).
    static int Count();
    // Calls `body(begin, end)` for ranges of about `grain` items that together cover [0, count).
    static void ForEachRange(int count, int grain, const std::function<void(int, int)>& body);
    // Runs `work` on a worker and waits for it.
    static void Run(const std::function<void()>& work);
};

} // namespace gatecrash::platform
