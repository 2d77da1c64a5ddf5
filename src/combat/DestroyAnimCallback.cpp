/*
 * Destroys the owning object when an animation event calls the registered method, so the event's
 * place in the clip decides when the object goes.
 */
#include "combat/DestroyAnimCallback.h"
#include "platform/core/Core.h"

namespace gatecrash {
namespace {
const auto registration =
    platform::ComponentRegistration<DestroyAnimCallback>("DestroyAnimCallback")
        .Method("AnimationCallback_Destroy", &DestroyAnimCallback::AnimationCallback_Destroy);
} // namespace

void DestroyAnimCallback::AnimationCallback_Destroy() {
    GetScene().Destroy(GetSceneObject());
}

} // namespace gatecrash
