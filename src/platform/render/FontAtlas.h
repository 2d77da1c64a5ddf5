#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gatecrash::platform {

// A TrueType font rasterised once into a coverage atlas (one byte per texel, rows from the top) for the
// printable ASCII and Latin-1 characters. Metrics are in atlas pixels at BAKE_SIZE pixels per em.
class FontAtlas {
public:
    static constexpr float BAKE_SIZE = 48;

    struct Glyph {
        // Box around the pen position on the baseline, y up.
        float left = 0, bottom = 0, right = 0, top = 0;
        // Atlas coordinates, t from the atlas's first row.
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
        float advance = 0;
    };

    // The first of the candidate files that exists; throws RenderError when none does or the font will not
    // rasterise.
    static FontAtlas Load(const std::vector<std::filesystem::path>& candidates);

    // Glyph of a character; characters the atlas lacks answer '?'.
    const Glyph& Find(char32_t character) const;
    float Ascent() const { return ascent; }
    float LineHeight() const { return ascent - descent + lineGap; }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    const std::filesystem::path& Source() const { return source; }

private:
    static FontAtlas Bake(const std::filesystem::path& file, const std::vector<unsigned char>& data);

    std::filesystem::path source;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<Glyph> glyphs; // ASCII from ' ', then Latin-1 from U+00A0
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
};

} // namespace gatecrash::platform
