#pragma once

// Everything a component needs from the engine core.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {

// Deferred destruction of a scene object or component at the end of the frame (after `delay` seconds).
inline void Destroy(SceneObject& object, float delay = 0) {
    object.GetScene().Destroy(object, delay);
}
inline void Destroy(Component& component, float delay = 0) {
    component.GetScene().Destroy(component, delay);
}

} // namespace gatecrash::platform
