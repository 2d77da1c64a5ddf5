#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace gatecrash::platform {

class Component;
struct TimeState;

struct RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle root;
    Routine::promise_type* leaf = nullptr; // the innermost routine, the one that is waiting
    Ref<Component> owner;
    RoutineScheduler* scheduler = nullptr;
    bool running = false;
    bool finished = false;
};

// Runs the routines of one engine; each phase of the frame resumes the routines waiting for it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; it then belongs to the owner.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void ResumeFrameWaits();   // one-frame, timed and condition waits
    void ResumePhysicsWaits(); // after the components' physics step
    void ResumeEndOfFrameWaits();
    std::size_t Count() const { return entries.size(); }

    // Used by the coroutine machinery.
    const TimeState& Time() const { return time; }

private:
    bool Ready(const Routine::Wait& wait, WaitKind phase) const;
    void Resume(RoutineEntry& entry);
    void Resume(WaitKind phase);
    void Sweep();

    const TimeState& time;
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::uint64_t nextId = 1;
    int resumeDepth = 0;
};

} // namespace gatecrash::platform
