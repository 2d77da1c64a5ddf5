/*
 * Turns a font file into a one-channel bitmap and a table of glyph records. Load picks the file,
 * and Bake packs two character ranges into the bitmap and converts the packer's results in the
 * same order. Find relies on that order, because it computes a glyph's index from the character
 * code without searching. A font that cannot be used ends in a RenderError, not in a partly filled
 * atlas.
 */
#include "platform/render/FontAtlas.h"

#include "platform/render/RenderError.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace gatecrash::platform {
namespace {

constexpr int ATLAS_WIDTH = 1024;
constexpr int ATLAS_HEIGHT = 512;
// Empty texels between glyphs, so that filtered sampling at an edge does not pick up a neighbour.
constexpr int PADDING = 2;
constexpr char32_t ASCII_FIRST = 0x20;
// Covers 0x20 to 0x7E, 95 characters; 0x7F is a control code and stays out.
constexpr int ASCII_COUNT = 0x7F - 0x20;
constexpr char32_t LATIN1_FIRST = 0xA0;
// Covers 0xA0 to 0xFF, 96 characters.
constexpr int LATIN1_COUNT = 0x100 - 0xA0;

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Describe(const std::vector<std::filesystem::path>& candidates) {
    std::string text;
    for (const std::filesystem::path& candidate : candidates)
        text += (text.empty() ? "" : ", ") + candidate.string();
    return text.empty() ? "(no candidates)" : text;
}

} // namespace

FontAtlas FontAtlas::Load(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // With the error_code overload, a path that cannot be examined counts as absent and does
        // not throw.
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        const std::vector<unsigned char> data = ReadFile(candidate);
        // A file that exists but yields no bytes stops the search; later candidates are not tried.
        if (data.empty()) throw RenderError("the font file " + candidate.string() + " cannot be read");
        return Bake(candidate, data);
    }
    throw RenderError("font not found (DejaVu Sans; looked for " + Describe(candidates) +
                      "; install fonts-dejavu-core)");
}

FontAtlas FontAtlas::Bake(const std::filesystem::path& file, const std::vector<unsigned char>& data) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw RenderError("the font file " + file.string() + " is not a TrueType font");
    FontAtlas atlas;
    atlas.source = file;
    atlas.width = ATLAS_WIDTH;
    atlas.height = ATLAS_HEIGHT;
    atlas.pixels.assign(static_cast<std::size_t>(ATLAS_WIDTH) * ATLAS_HEIGHT, 0);

    std::vector<stbtt_packedchar> packed(ASCII_COUNT + LATIN1_COUNT);
    // STBTT_POINT_SIZE measures the size per em, matching the scale used for the line metrics
    // below. The second range writes its results right behind the 95 of the first.
    stbtt_pack_range ranges[2] = {{STBTT_POINT_SIZE(BAKE_SIZE), static_cast<int>(ASCII_FIRST), nullptr,
                                   ASCII_COUNT, packed.data(), 0, 0},
                                  {STBTT_POINT_SIZE(BAKE_SIZE), static_cast<int>(LATIN1_FIRST), nullptr,
                                   LATIN1_COUNT, packed.data() + ASCII_COUNT, 0, 0}};
    stbtt_pack_context pack;
    const bool packedAll =
        stbtt_PackBegin(&pack, atlas.pixels.data(), ATLAS_WIDTH, ATLAS_HEIGHT, 0, PADDING, nullptr) &&
        stbtt_PackFontRanges(&pack, data.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    if (!packedAll) throw RenderError("the font " + file.string() + " does not fit its atlas");

    // The packer's y grows downwards and Glyph's upwards, so the offsets change sign and swap
    // roles: yoff -30 and yoff2 4 become top 30 and bottom -4. Texel corners are divided by the
    // atlas size, so x0 256 becomes s0 0.25.
    for (const stbtt_packedchar& c : packed)
        atlas.glyphs.push_back({c.xoff, -c.yoff2, c.xoff2, -c.yoff, static_cast<float>(c.x0) / ATLAS_WIDTH,
                                static_cast<float>(c.y0) / ATLAS_HEIGHT,
                                static_cast<float>(c.x1) / ATLAS_WIDTH,
                                static_cast<float>(c.y1) / ATLAS_HEIGHT, c.xadvance});
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Converts font units to pixels. The descent is normally negative, which is why LineHeight
    // subtracts it.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, BAKE_SIZE);
    atlas.ascent = static_cast<float>(ascent) * scale;
    atlas.descent = static_cast<float>(descent) * scale;
    atlas.lineGap = static_cast<float>(lineGap) * scale;
    return atlas;
}

// For example, 'A' (0x41) is glyph 33, and U+00E9 is 95 + 73 = 168. The ranges tested here must
// stay the ones Bake packs, or the indices point at other glyphs.
const FontAtlas::Glyph& FontAtlas::Find(char32_t character) const {
    if (character >= ASCII_FIRST && character < ASCII_FIRST + ASCII_COUNT)
        return glyphs[character - ASCII_FIRST];
    if (character >= LATIN1_FIRST && character < LATIN1_FIRST + LATIN1_COUNT)
        return glyphs[ASCII_COUNT + (character - LATIN1_FIRST)];
    return glyphs['?' - ASCII_FIRST];
}

} // namespace gatecrash::platform
