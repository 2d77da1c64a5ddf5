#pragma once

#include "platform/core/Ref.h"

#include <string>

namespace gatecrash {

namespace platform {
class FieldVisitor;
class SceneObject;
} // namespace platform

// An identifier paired with a scene object, for scene data.
struct BehaviourState {
    std::string ID;
    platform::Ref<platform::SceneObject> Obj;

    void Reflect(platform::FieldVisitor& v);
};

} // namespace gatecrash
