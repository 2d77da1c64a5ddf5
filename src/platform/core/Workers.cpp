#include "platform/core/Workers.h"

#include <algorithm>

#ifdef GATECRASH_HAS_TBB
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>
#endif

namespace gatecrash::platform {

#ifdef GATECRASH_HAS_TBB

bool Workers::IsParallel() {
    return true;
}

int Workers::Count() {
    return tbb::this_task_arena::max_concurrency();
}

void Workers::ForEachRange(int count, int grain, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    tbb::parallel_for(tbb::blocked_range<int>(0, count, static_cast<std::size_t>(std::max(grain, 1))),
                      [&body](const tbb::blocked_range<int>& range) { body(range.begin(), range.end()); });
}

void Workers::Run(const std::function<void()>& work) {
    tbb::task_group group;
    group.run(work);
    group.wait();
}

#else

bool Workers::IsParallel() {
    return false;
}

int Workers::Count() {
    return 1;
}

void Workers::ForEachRange(int count, int, const std::function<void(int, int)>& body) {
    if (count > 0) body(0, count);
}

void Workers::Run(const std::function<void()>& work) {
    work();
}

#endif

} // namespace gatecrash::platform
