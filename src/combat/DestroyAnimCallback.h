#pragma once
#include "platform/core/Component.h"

namespace gatecrash {

// Lets an effect's animation end the effect's life.
class DestroyAnimCallback : public platform::Component {
public:
    void AnimationCallback_Destroy();
};

} // namespace gatecrash
