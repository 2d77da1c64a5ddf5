#pragma once

#include "platform/core/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace gatecrash {

// Lays the finish rank plates onto the road's end piece, wherever the road assembly put it: the `plates`
// template is placed under the end piece at `localPosition`. Place it after the road and before anything
// that reads the built road (a spline join through the plates' anchors). Without an end piece or a loadable
// template it logs an error and the level ends at the end trigger, without a multiplier.
class FinishPlates : public platform::Component {
public:
    platform::AssetReference plates;
    platform::Vector3 localPosition;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;
};

} // namespace gatecrash
