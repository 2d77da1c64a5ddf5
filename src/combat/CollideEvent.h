#pragma once

#include "platform/core/SceneEvent.h"

namespace gatecrash {

namespace platform {
class Transform;
} // namespace platform

// Raised with the transform of the object a contact was made with; listeners come from scene data.
class CollideEvent : public platform::SceneEvent<platform::Transform*> {};

} // namespace gatecrash
