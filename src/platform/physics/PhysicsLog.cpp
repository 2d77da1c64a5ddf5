#include "platform/physics/PhysicsLog.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/LayerMatrix.h"

#include <string>

namespace gatecrash::platform {

void LogRefused(const Component& component, std::string_view what) {
    Log::Error(std::string(component.TypeName()) + " on '" + component.GetSceneObject().GetName() +
               "': " + std::string(what) + "; the previous value is kept");
}

int LayerOf(const Component& component) {
    const int layer = component.GetSceneObject().GetLayer();
    if (LayerMatrix::ValidLayer(layer) != layer)
        Log::Error("Physics: layer " + std::to_string(layer) + " of '" +
                   component.GetSceneObject().GetName() + "' is outside 0..31; it collides as layer 0");
    return LayerMatrix::ValidLayer(layer);
}

} // namespace gatecrash::platform
