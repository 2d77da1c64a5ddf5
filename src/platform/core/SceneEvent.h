#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <type_traits>
#include <vector>

namespace gatecrash::platform {

// A listener written in scene data: the target (a component, or a scene object for "SetActive"), the method
// name, and either a constant argument or the event's own argument. A constant object argument is held by
// `objectArgument` (so it reads empty once destroyed); `argument` then only marks its kind.
struct PersistentListener {
    RefBase target;
    std::string method;
    MethodArg argument;
    bool useEventArgument = false;
    RefBase objectArgument;
};

// Untyped part of a scene-bound event, so loaders can fill its persistent listeners.
class SceneEventBase {
public:
    std::vector<PersistentListener>& Listeners() { return listeners; }
    const std::vector<PersistentListener>& Listeners() const { return listeners; }

protected:
    void InvokePersistent(const MethodArg& eventArgument) const;

private:
    std::vector<PersistentListener> listeners;
};

// An event whose listeners come from scene data (persistent, run first) and from code (run after, in order).
template <class... Args> class SceneEvent : public SceneEventBase {
public:
    using Token = typename Event<Args...>::Token;

    Token AddListener(std::function<void(Args...)> listener) {
        return runtime.Subscribe(std::move(listener));
    }
    void RemoveListener(Token token) { runtime.Unsubscribe(token); }
    void RemoveAllListeners() { runtime.Clear(); }

    void Invoke(Args... args) const {
        InvokePersistent(ToArgument(args...));
        runtime.Invoke(args...);
    }

private:
    static MethodArg ToArgument() { return std::monostate{}; }
    template <class A> static MethodArg ToArgument(const A& a) {
        if constexpr (std::is_pointer_v<A>)
            return static_cast<EngineObject*>(a);
        else if constexpr (std::is_same_v<A, double>)
            return static_cast<float>(a);
        else
            return MethodArg(a);
    }
    Event<Args...> runtime;
};

} // namespace gatecrash::platform
