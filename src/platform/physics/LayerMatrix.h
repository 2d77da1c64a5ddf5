#pragma once

#include <array>
#include <cstdint>

namespace gatecrash::platform {

// Which of the 32 layers collide with which; all pairs collide until told otherwise.
class LayerMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    LayerMatrix();
    // Layers outside 0..31 throw std::out_of_range.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Unchecked form for the pair filter; layers must be in range.
    bool Collide(int a, int b) const { return (masks[a] >> b) & 1u; }
    // Layers outside 0..31 are read as layer 0 (the caller reports them).
    static int ValidLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT ? layer : 0; }

private:
    std::array<std::uint32_t, LAYER_COUNT> masks;
};

} // namespace gatecrash::platform
