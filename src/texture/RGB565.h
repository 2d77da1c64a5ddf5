#pragma once

#include <cstdint>

namespace gatecrash::RawTextureJobs {

// One 16-bit value: red in bits 15-11, green in bits 10-5, blue in bits 4-0.
struct RGB565 {
    std::uint16_t Value = 0;

    RGB565() = default;
    RGB565(int r, int g, int b)
        : Value(static_cast<std::uint16_t>((r & 0x1F) << 11 | (g & 0x3F) << 5 | (b & 0x1F))) {}

    int R() const { return Value >> 11 & 0x1F; }
    int G() const { return Value >> 5 & 0x3F; }
    int B() const { return Value & 0x1F; }

    // The bit `index` as its power of two, or 0 when it is clear or outside the value.
    int BIT(int index) const { return index < 0 || index >= 16 ? 0 : Value & 1 << index; }
    static int BIT(int index, std::uint8_t b) { return index < 0 || index >= 8 ? 0 : b & 1 << index; }

    bool operator==(const RGB565&) const = default;
};

static_assert(sizeof(RGB565) == 2, "a pixel must match the raw buffer's layout");

} // namespace gatecrash::RawTextureJobs
