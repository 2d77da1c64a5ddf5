/*
 * Turns each co_await into a wait record that the scheduler polls. A chain of routines awaiting
 * one another shares one RoutineEntry, whose leaf is the innermost promise, so that is the one
 * polled and resumed. Awaiting a child moves the leaf down and runs the child at once; when the
 * child ends, the leaf moves back up and the parent continues.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

#include <string>

namespace gatecrash::platform {

// Runs while the escaped exception is being handled, so the bare throw recovers it for logging. It
// goes no further: the routine counts as ended, and an awaiting parent resumes as if the child had
// returned normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::SetWait(WaitKind kind, double until,
                                                   std::function<bool()> condition, bool negate) {
    wait.kind = kind;
    wait.until = until;
    wait.condition = std::move(condition);
    wait.negate = negate;
    // Ready compares this with the current frame, so that frame, timed and condition waits last at
    // least until the next one.
    wait.frame = entry ? entry->scheduler->Time().frameCount : 0;
    if (entry) entry->leaf = this;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSeconds& w) {
    double now = entry ? entry->scheduler->Time().time : 0;
    return SetWait(WaitKind::Seconds, now + w.seconds);
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    double now = entry ? entry->scheduler->Time().unscaledTime : 0;
    return SetWait(WaitKind::RealSeconds, now + w.seconds);
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return SetWait(WaitKind::Frame);
}

std::suspend_always Routine::promise_type::await_transform(WaitForPhysicsStep) {
    return SetWait(WaitKind::PhysicsStep);
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return SetWait(WaitKind::EndOfFrame);
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    return SetWait(WaitKind::Condition, 0, w.condition);
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    return SetWait(WaitKind::Condition, 0, w.condition, true);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    if (promise.parent) {
        if (promise.entry) promise.entry->leaf = promise.parent;
        // Returning the handle resumes the parent directly without deepening the stack. The
        // child's frame stays alive, suspended, until the parent's ChildAwaiter destroys it.
        return promise.parent->self;
    }
    // Only marks the entry, because the frame is destroyed later by the scheduler's Sweep.
    if (promise.entry) promise.entry->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& childPromise = child.promise();
    promise_type& parentPromise = parent.promise();
    // A child never passes through Start, so its handle, parent and entry are set here, before its
    // body first runs.
    childPromise.self = child;
    childPromise.parent = &parentPromise;
    childPromise.entry = parentPromise.entry;
    parentPromise.wait.kind = WaitKind::Child;
    if (parentPromise.entry) parentPromise.entry->leaf = &childPromise;
    return child;
}

} // namespace gatecrash::platform
