#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

class Transform;

// Where a body's transform goes after a step (see BodyProxy::Settle).
struct BodyWriteBack {
    Transform* transform = nullptr; // null when nothing is written: a kinematic or sleeping body
    Transform* parent = nullptr;    // the transform's
    int depth = 0;                  // and its number of ancestors
    Vector3 position;
    Quaternion rotation;
};

} // namespace gatecrash::platform
