#pragma once

#include "platform/core/Workers.h"

namespace gatecrash::RawTextureJobs {

// Runs filter jobs on the engine's worker threads when the build has them, else on the calling thread. Both
// calls return once the job has completed, so the caller may touch its buffer again.
class JobScheduler {
public:
    static constexpr int DEFAULT_BATCH = 1024;

    template <class Job> static void Run(Job& job) {
        platform::Workers::Run([&job] { job.Execute(); });
    }

    template <class Job> static void RunParallelFor(Job& job, int batch = DEFAULT_BATCH) {
        platform::Workers::ForEachRange(job.Length(), batch, [&job](int begin, int end) {
            // A job that can run a whole batch at once does, so its loop can be vectorised.
            if constexpr (requires { job.ExecuteRange(begin, end); }) {
                job.ExecuteRange(begin, end);
            } else {
                for (int i = begin; i < end; ++i)
                    job.Execute(i);
            }
        });
    }
};

} // namespace gatecrash::RawTextureJobs
