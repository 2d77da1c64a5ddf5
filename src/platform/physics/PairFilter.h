#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace gatecrash::platform {

class LayerMatrix;

// Decides which Bullet objects may touch: never two parts of one body, only layers the matrix lets collide,
// triggers only when a rigid body takes part, and solid shapes only when one of them is dynamic.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const LayerMatrix& layers;
};

} // namespace gatecrash::platform
