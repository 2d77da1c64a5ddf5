#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/visuals/TextAlignment.h"

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

class FontAtlas;

// Lays text out in a 2D space with y up: lines split at '\n' and, when wrapping, at the last space that
// keeps a line inside the box (or inside a word too long for it). Wrapped text also drops the lines that do
// not fit the box's height, so a UI label never inks outside its rect.
class TextLayout {
public:
    struct GlyphQuad {
        Vector2 min;
        Vector2 max;
        Vector2 uvMin; // at min
        Vector2 uvMax; // at max
    };

    // `size` is units per em. Without wrapping the box may be empty: the block is placed around its corner by
    // the alignment (the way 3D labels sit around their origin).
    static std::vector<GlyphQuad> Layout(const FontAtlas& font, std::string_view utf8, float size,
                                         TextAlignment alignment, const Rect& box, bool wrap);
    static std::u32string Decode(std::string_view utf8);
    // The unwrapped text's size at `size` units per em: its widest line and its lines' height.
    static Vector2 Measure(const FontAtlas& font, std::string_view utf8, float size);
    // The largest size up to `size` at which the unwrapped text fits the box.
    static float FitSize(const FontAtlas& font, std::string_view utf8, float size, const Rect& box);

private:
    static std::vector<std::u32string> Lines(const FontAtlas& font, const std::u32string& text, float scale,
                                             float maxWidth);
    static float Width(const FontAtlas& font, std::u32string_view line, float scale);
};

} // namespace gatecrash::platform
