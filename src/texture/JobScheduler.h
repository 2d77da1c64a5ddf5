#pragma once

#include <functional>

namespace gatecrash::RawTextureJobs {

// Runs filter jobs on the worker threads (oneTBB) when the build has them, else on the calling thread. Both
// calls return once the job has completed, so the caller may touch its buffer again.
class JobScheduler {
public:
    static constexpr int DEFAULT_BATCH = 1024;

    template <class Job> static void Run(Job& job) {
        RunOnWorker([&job] { job.Execute(); });
    }

    template <class Job> static void RunParallelFor(Job& job, int batch = DEFAULT_BATCH) {
        ForEachBatch(job.Length(), batch, [&job](int begin, int end) {
            // A job that can run a whole batch at once does, so its loop can be vectorised.
            if constexpr (requires { job.ExecuteRange(begin, end); }) {
                job.ExecuteRange(begin, end);
            } else {
                for (int i = begin; i < end; ++i)
                    job.Execute(i);
            }
        });
    }

    static bool IsParallel();

private:
    static void RunOnWorker(const std::function<void()>& work);
    static void ForEachBatch(int count, int batch, const std::function<void(int, int)>& body);
};

} // namespace gatecrash::RawTextureJobs
