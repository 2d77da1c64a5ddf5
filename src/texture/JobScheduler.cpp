/*
 * Runs work through TBB when GATECRASH_HAS_TBB is defined, and otherwise directly on the calling
 * thread. Either way a call returns after its work is done, so what the callbacks capture by
 * reference stays valid.
 */
#include "texture/JobScheduler.h"

#include <algorithm>

#ifdef GATECRASH_HAS_TBB
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>
#endif

namespace gatecrash::RawTextureJobs {

#ifdef GATECRASH_HAS_TBB

bool JobScheduler::IsParallel() {
    return true;
}

void JobScheduler::RunOnWorker(const std::function<void()>& work) {
    tbb::task_group group;
    group.run(work);
    group.wait();
}

void JobScheduler::ForEachBatch(int count, int batch, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    // The grain size must be positive, so a zero or negative batch becomes 1.
    tbb::parallel_for(tbb::blocked_range<int>(0, count, static_cast<std::size_t>(std::max(batch, 1))),
                      [&body](const tbb::blocked_range<int>& range) { body(range.begin(), range.end()); });
}

#else

bool JobScheduler::IsParallel() {
    return false;
}

void JobScheduler::RunOnWorker(const std::function<void()>& work) {
    work();
}

void JobScheduler::ForEachBatch(int count, int, const std::function<void(int, int)>& body) {
    // The whole range goes to body in one call; an empty one makes no call.
    if (count > 0) body(0, count);
}

#endif

} // namespace gatecrash::RawTextureJobs
