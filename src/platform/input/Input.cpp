/*
 * Resolves the module through Install on each call, so no reference is cached across engines.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace gatecrash::platform {

InputSystem& Input::System() {
    return InputSystem::Install(Engine::Current());
}

} // namespace gatecrash::platform
