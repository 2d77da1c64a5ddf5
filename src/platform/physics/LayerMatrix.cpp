/*
 * Keeps one 32-bit mask per layer, in which a set bit means that the two layers collide.
 */
#include "platform/physics/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace gatecrash::platform {
namespace {
void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMatrix::LAYER_COUNT)
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
}
} // namespace

LayerMatrix::LayerMatrix() {
    masks.fill(0xffffffffu);
}

// Writes both directions so that the answer does not depend on argument order: ignoring 3 and 5
// clears bit 5 of mask 3 and bit 3 of mask 5.
void LayerMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    if (ignore) {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    } else {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    }
}

bool LayerMatrix::GetIgnoreLayerCollision(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return !Collide(a, b);
}

} // namespace gatecrash::platform
