#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace gatecrash {

// A road piece: says where the next piece joins and tiles the road texture along its length.
class Road : public platform::Component {
public:
    platform::Vector3 offset;
    float uvSize = 10;
    float factor = 2.5f;

    // The joining point relative to this piece's parent; a piece stretched along z pushes by its own length.
    platform::Vector3 GetOffset() const;
    // Editing aid: fits the texture of the road's surface to the piece's world-space size.
    void SetMaterialTextureSize();

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
};

} // namespace gatecrash
