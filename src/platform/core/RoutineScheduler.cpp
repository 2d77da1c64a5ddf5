/*
 * Owns the started routines and resumes those whose wait is over, in separate passes for frames,
 * physics steps and ends of frames. Start runs a routine at once up to its first wait; later
 * passes test the wait of each entry's leaf. Stopping or ending a routine only marks its entry
 * finished. Sweep frees marked entries once resumeDepth is back to 0, so no frame is destroyed
 * while a resume is on the stack.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {
// Timed waits compare accumulated float frame times; this keeps 10 x 0.1 s equal to 1 s.
constexpr double TIME_EPSILON = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries)
        if (entry->root) entry->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // An empty routine gives a handle with id 0, which reads as invalid; real ids must therefore
    // never be 0.
    if (!routine.IsValid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    const RoutineHandle handle{nextId++};
    entry->id = handle.id;
    entry->root = routine.Detach();
    entry->owner = &owner;
    entry->scheduler = this;
    Routine::promise_type& promise = entry->root.promise();
    // Set before the first resume, because the waits and the final awaiter reach the scheduler
    // through the entry, and a child resumes its parent through self.
    promise.self = entry->root;
    promise.entry = entry.get();
    entry->leaf = &promise;
    // Entries are held by pointer, so this reference survives the vector growing when the routine
    // starts others.
    RoutineEntry& started = *entry;
    entries.push_back(std::move(entry));
    Resume(started);
    // A routine that ends without waiting is swept here, so its entry must not be read afterwards.
    if (resumeDepth == 0) Sweep();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // A routine may stop itself: it runs on to its next suspension and is then swept without being
    // resumed. An unknown id matches nothing.
    for (auto& entry : entries)
        if (entry->id == handle.id) entry->finished = true;
    if (resumeDepth == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries)
        if (entry->owner.Get() == &owner) entry->finished = true;
    if (resumeDepth == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& entry) { return entry->id == handle.id && !entry->finished; });
}

void RoutineScheduler::ResumeFrameWaits() {
    Resume(WaitKind::Frame);
}
void RoutineScheduler::ResumePhysicsWaits() {
    Resume(WaitKind::PhysicsStep);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
    Resume(WaitKind::EndOfFrame);
}

bool RoutineScheduler::Ready(const Routine::Wait& wait, WaitKind phase) const {
    // Physics and end-of-frame waits match by kind alone, so they can end in the frame they began
    // in.
    if (phase != WaitKind::Frame) return wait.kind == phase;
    // A wait begun in frame 10 ends in frame 11 at the earliest, even for zero seconds or a
    // condition that already holds.
    bool laterFrame = time.frameCount > wait.frame;
    switch (wait.kind) {
    case WaitKind::Frame:
        return laterFrame;
    case WaitKind::Seconds:
        return laterFrame && time.time + TIME_EPSILON >= wait.until;
    case WaitKind::RealSeconds:
        return laterFrame && time.unscaledTime + TIME_EPSILON >= wait.until;
    case WaitKind::Condition:
        // WaitWhile sets negate, so a predicate returning true equals it and the wait goes on,
        // while false ends it.
        return laterFrame && (wait.condition ? wait.condition() : true) != wait.negate;
    default:
        return false;
    }
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    ++resumeDepth;
    entry.running = true;
    // Cleared before resuming, since the routine records its next wait while it runs and clearing
    // afterwards would erase that.
    entry.leaf->wait = {};
    entry.leaf->self.resume();
    entry.running = false;
    --resumeDepth;
}

void RoutineScheduler::Resume(WaitKind phase) {
    // Holding the depth above 0 keeps nested Start and Stop calls from sweeping, so the indices
    // below stay valid during the loop.
    ++resumeDepth;
    // Routines started while resuming already ran up to their first wait and are left for the next pass.
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries[i];
        if (entry.finished) continue;
        // A routine whose owner is gone is dropped without resuming, as its body may still use the
        // owner.
        if (!entry.owner) {
            entry.finished = true;
            continue;
        }
        if (Ready(entry.leaf->wait, phase)) Resume(entry);
    }
    --resumeDepth;
    if (resumeDepth == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    // The stable partition keeps the remaining routines in the order they were started, which is
    // also the order they resume in.
    auto done = std::stable_partition(entries.begin(), entries.end(),
                                      [](const auto& entry) { return !entry->finished || entry->running; });
    std::vector<std::unique_ptr<RoutineEntry>> finished(std::make_move_iterator(done),
                                                        std::make_move_iterator(entries.end()));
    entries.erase(done, entries.end());
    // Destroying a frame runs destructors of its locals, which may stop other routines; entries are already
    // out.
    for (auto& entry : finished)
        entry->root.destroy();
}

} // namespace gatecrash::platform
