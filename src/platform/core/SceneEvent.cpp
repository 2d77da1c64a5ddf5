#include "platform/core/SceneEvent.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace gatecrash::platform {

void SceneEventBase::InvokePersistent(const MethodArg& eventArgument) const {
    for (const PersistentListener& listener : listeners) {
        EngineObject* target = listener.target.GetObject();
        if (!target) continue; // target destroyed or never set: nothing to call
        MethodArg arg = listener.useEventArgument ? eventArgument : listener.argument;
        if (!listener.useEventArgument && std::holds_alternative<EngineObject*>(arg))
            arg = listener.objectArgument.GetObject();
        if (auto* component = dynamic_cast<Component*>(target)) {
            // A component whose object was never active has not been set up: it cannot act yet.
            if (component->IsCreated()) TypeRegistry::Invoke(*component, listener.method, arg);
        } else if (auto* object = dynamic_cast<SceneObject*>(target);
                   object && listener.method == "SetActive" && std::holds_alternative<bool>(arg)) {
            object->SetActive(std::get<bool>(arg));
        } else {
            Log::Error("Scene event cannot call '" + listener.method + "' on its target");
        }
    }
}

} // namespace gatecrash::platform
