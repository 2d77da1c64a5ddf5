#include "platform/core/Workers.h"

#include <algorithm>

#ifdef GATECRASH_HAS_TBB
#include "platform/core/SpinningPool.h"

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

// A frame hands out dozens of short range jobs a fraction of a millisecond apart; oneTBB's threads fall
// asleep in between and waking them costs more than many of the jobs. The pool lives as long as the process.
void Workers::ForEachRange(int count, int grain, const std::function<void(int, int)>& body) {
    static SpinningPool* const pool = new SpinningPool(Count() - 1);
    pool->ForEachRange(count, grain, body);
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
