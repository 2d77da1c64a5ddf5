#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash {

class ObjectPooler;

// Pool demonstration: every physics step it spawns one "Cube" and one "Ball" at its own position.
class CubeSpawner : public platform::Component {
public:
    static constexpr const char* CUBE_TAG = "Cube";
    static constexpr const char* BALL_TAG = "Ball";

    platform::Ref<ObjectPooler> op;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnPhysicsStep() override;
};

} // namespace gatecrash
