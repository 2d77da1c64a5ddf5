#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace gatecrash::platform {

class RoutineScheduler;
struct RoutineEntry;

// Awaitables a routine may wait on.
struct WaitForSeconds {
    float seconds = 0; // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds = 0; // unscaled time
};
struct NextFrame {};
struct WaitForPhysicsStep {};
struct WaitForEndOfFrame {};
// A predicate held inline. GCC 12 may destroy non-trivial temporaries of a co_await expression twice, so
// condition waits only accept trivially copyable predicates (capture `this`, pointers or references) and are
// themselves trivially copyable. Keep owning values such as shared_ptr in a local of the routine and capture
// a pointer to them.
class WaitCondition {
public:
    template <class F>
    // Implicit, so that WaitUntil{[this] { return done; }} reads naturally.
    WaitCondition(F predicate) : invoke(&Call<F>) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "capture only pointers, references or trivial values in a condition wait");
        static_assert(sizeof(F) <= sizeof(storage) && alignof(F) <= alignof(std::max_align_t),
                      "condition wait captures too much");
        new (storage) F(predicate);
    }
    bool operator()() const { return invoke(storage); }

private:
    template <class F> static bool Call(const void* storage) { return (*static_cast<const F*>(storage))(); }
    alignas(std::max_align_t) unsigned char storage[48];
    bool (*invoke)(const void*);
};
struct WaitUntil {
    WaitCondition condition;
};
struct WaitWhile {
    WaitCondition condition;
};

enum class WaitKind : std::uint8_t {
    None,
    Frame,
    Seconds,
    RealSeconds,
    PhysicsStep,
    EndOfFrame,
    Condition,
    Child
};

// A timed routine: a coroutine started on a component (Component::StartRoutine) that runs across frames.
// Routines can await other routines; the awaited one starts at once and the caller resumes when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::uint64_t frame = 0;
        std::function<bool()> condition;
        bool negate = false;
    };

    struct promise_type {
        Wait wait;
        promise_type* parent = nullptr;
        Handle self;
        RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept { return FinalAwaiter{}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(const WaitForSeconds& w);
        std::suspend_always await_transform(const WaitForSecondsRealtime& w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForPhysicsStep);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        auto await_transform(Routine&& child) { return ChildAwaiter(child.Detach()); }
        auto await_transform(Routine& child) { return ChildAwaiter(child.Detach()); }

    private:
        std::suspend_always SetWait(WaitKind kind, double until = 0, std::function<bool()> condition = {},
                                    bool negate = false);
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // Owns the awaited routine's frame; it dies with the awaiting frame.
    struct ChildAwaiter {
        explicit ChildAwaiter(Handle child) : child(child) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept : child(std::exchange(other.child, nullptr)) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle Detach() { return std::exchange(handle, nullptr); }
    void Release() {
        if (handle) handle.destroy();
        handle = nullptr;
    }
    Handle handle;
};

// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace gatecrash::platform
