/*
 * Implements weak handles to engine objects. A handle shares ownership of the target's life token,
 * not of the target, and looks the object up through it on each access. RefBase stores the token
 * without a type, and Ref adds typed access on top, with a throw when an empty handle is
 * dereferenced.
 */
#pragma once

#include "platform/core/EngineObject.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace gatecrash::platform {

// Untyped part of a Ref, so data loaders can assign references without knowing the target type.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const EngineObject* target) : token(target ? target->LifeHandle() : nullptr) {}

    // The token is cleared in the EngineObject destructor, so a handle still resolves while
    // destructors of derived classes run.
    EngineObject* GetObject() const { return token ? token->target : nullptr; }
    bool IsEmpty() const { return GetObject() == nullptr; }
    void Reset() { token.reset(); }

protected:
    void AssignBase(const EngineObject* target) { token = target ? target->LifeHandle() : nullptr; }

private:
    std::shared_ptr<detail::LifeToken> token;
};

// Non-owning handle to a scene object or component; reads empty once the target is destroyed.
template <class T> class Ref : public RefBase {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(AsObject(target)) {}
    Ref(T& target) : RefBase(AsObject(&target)) {}
    // Takes the token again from the live target, so converting a handle whose target has died
    // gives one with no token.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(AsObject(static_cast<T*>(other.Get()))) {}

    Ref& operator=(T* target) {
        AssignBase(AsObject(target));
        return *this;
    }

    T* Get() const {
        EngineObject* object = GetObject();
        // The cast is unchecked: whoever assigns through RefBase must first make sure that the
        // object is a T.
        return object ? static_cast<T*>(object) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Compares live targets, so two handles to different dead objects are equal, and both equal
    // null.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    static const EngineObject* AsObject(const T* target) { return target; }
    T& Checked() const {
        T* target = Get();
        if (!target) throw std::logic_error("Ref used while empty (target missing or destroyed)");
        return *target;
    }
};

} // namespace gatecrash::platform
