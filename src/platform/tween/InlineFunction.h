#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace gatecrash::platform {

template <class Signature, std::size_t CAPACITY> class InlineFunction;

// A callable stored in place, never on the heap: tween slots hold their setters and callbacks this way so
// that starting a tween allocates nothing. It neither copies nor moves (slots live at fixed addresses). A
// callable larger than CAPACITY does not compile: capture a pointer to a struct instead.
template <class R, class... Args, std::size_t CAPACITY> class InlineFunction<R(Args...), CAPACITY> {
public:
    InlineFunction() = default;
    ~InlineFunction() { Reset(); }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;

    template <class F> void Emplace(F&& function) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= CAPACITY,
                      "callable too large for a tween: capture less (e.g. one pointer)");
        static_assert(alignof(Stored) <= ALIGNMENT, "callable over-aligned for a tween");
        static_assert(std::is_invocable_r_v<R, Stored&, Args...>, "callable has the wrong signature");
        Reset();
        ::new (static_cast<void*>(storage)) Stored(std::forward<F>(function));
        invoke = [](void* self, Args... args) -> R {
            return (*static_cast<Stored*>(self))(std::forward<Args>(args)...);
        };
        if constexpr (!std::is_trivially_destructible_v<Stored>)
            destroy = [](void* self) { static_cast<Stored*>(self)->~Stored(); };
    }

    void Reset() {
        if (destroy) destroy(storage);
        invoke = nullptr;
        destroy = nullptr;
    }

    explicit operator bool() const { return invoke != nullptr; }
    R operator()(Args... args) { return invoke(storage, std::forward<Args>(args)...); }

private:
    static constexpr std::size_t ALIGNMENT = alignof(void*);
    alignas(ALIGNMENT) unsigned char storage[CAPACITY];
    R (*invoke)(void*, Args...) = nullptr;
    void (*destroy)(void*) = nullptr;
};

} // namespace gatecrash::platform
