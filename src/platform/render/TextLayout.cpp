/*
 * Turns UTF-8 text into glyph quads. Layout and Measure both decode to code points, split them
 * with Lines and scale the atlas metrics by size over BAKE_SIZE, while FitSize measures once and
 * shrinks the size by the ratio. Lines breaks by the same Width that later aligns and measures the
 * result, so the steps agree on how long a line is. No state is kept between calls.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <cmath>

namespace gatecrash::platform {
namespace {

constexpr char32_t REPLACEMENT = U'?';

// 0 left/bottom, 0.5 centre, 1 right/top.
float HorizontalFraction(TextAlignment alignment) {
    // Relies on the enum counting three columns to a row from the left: value 5 gives 5 % 3 = 2,
    // so 1.
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
float VerticalFraction(TextAlignment alignment) {
    // Rows count from the top, so values 0 to 2 give 1, 3 to 5 give 0.5 and 6 to 8 give 0.
    return 1.0f - static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

// Moves the text before the last space into lines and leaves what follows as the start of the next
// line. The space itself is dropped: "one two thr" yields "one two" and keeps "thr".
void BreakLine(std::u32string& line, std::vector<std::u32string>& lines) {
    const std::size_t space = line.rfind(U' ');
    // With no space to break at, the whole line goes out, which splits an overlong word. A leading
    // space counts as none, since breaking there would emit an empty line.
    if (space == std::u32string::npos || space == 0) {
        lines.push_back(line);
        line.clear();
        return;
    }
    lines.push_back(line.substr(0, space));
    line.erase(0, space + 1);
}

} // namespace

std::u32string TextLayout::Decode(std::string_view utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Number of continuation bytes the lead byte announces, or -1 for a byte from 0x80 to
        // 0xBF, which cannot start a sequence.
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        // A bad lead, or a sequence cut off by the end of the text, costs one replacement and one
        // byte, so decoding picks up again at the next byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            text += REPLACEMENT;
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead. For 0xC3 0xA9, 0xC3 & 0x1F is 3, and (3
        // << 6) | 0x29 gives 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text += code;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return text;
}

float TextLayout::Width(const FontAtlas& font, std::u32string_view line, float scale) {
    float width = 0;
    for (char32_t c : line)
        width += font.Find(c).advance;
    return width * scale;
}

std::vector<std::u32string> TextLayout::Lines(const FontAtlas& font, const std::u32string& text, float scale,
                                              float maxWidth) {
    std::vector<std::u32string> lines;
    std::u32string line;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is emptied before reuse.
            line.clear();
            continue;
        }
        line += c;
        // Repeats because the rest left by a break can still be too wide. The overflowing
        // character is taken off first and put back afterwards, unless it is a space. A single
        // glyph wider than the box stays on its line, which ends the loop, and a maxWidth of 0
        // turns wrapping off.
        while (maxWidth > 0 && line.size() > 1 && Width(font, line, scale) > maxWidth) {
            const char32_t last = line.back();
            line.pop_back();
            BreakLine(line, lines);
            if (last != U' ') line += last;
        }
    }
    // Pushed even when empty: empty text is one line, and a trailing newline adds another that
    // Measure counts.
    lines.push_back(std::move(line));
    return lines;
}

Vector2 TextLayout::Measure(const FontAtlas& font, std::string_view utf8, float size) {
    const float scale = size / FontAtlas::BAKE_SIZE;
    const std::vector<std::u32string> lines = Lines(font, Decode(utf8), scale, 0.0f);
    float widest = 0;
    for (const std::u32string& line : lines)
        widest = std::max(widest, Width(font, line, scale));
    return {widest, static_cast<float>(lines.size()) * font.LineHeight() * scale};
}

// Width and height grow in proportion to the size, so the fitting size is one division away.
float TextLayout::FitSize(const FontAtlas& font, std::string_view utf8, float size, const Rect& box) {
    const Vector2 measured = Measure(font, utf8, size);
    float fit = size;
    // A width of 200 in a box of 100 at size 40 gives 20. A negative box side counts as 0, and the
    // tighter of the two sides wins.
    if (measured.x > box.width) fit = std::min(fit, size * std::max(0.0f, box.width) / measured.x);
    if (measured.y > box.height) fit = std::min(fit, size * std::max(0.0f, box.height) / measured.y);
    return fit;
}

std::vector<TextLayout::GlyphQuad> TextLayout::Layout(const FontAtlas& font, std::string_view utf8,
                                                      float size, TextAlignment alignment, const Rect& box,
                                                      bool wrap) {
    std::vector<GlyphQuad> quads;
    // Written so that NaN is turned away along with zero and negative sizes. FitSize can return 0,
    // and the line height is a divisor below.
    if (!(size > 0)) return quads;
    const float scale = size / FontAtlas::BAKE_SIZE;
    std::vector<std::u32string> lines = Lines(font, Decode(utf8), scale, wrap ? box.width : 0.0f);
    const float lineHeight = font.LineHeight() * scale;
    // Keeps whole lines only, from the top: a height of 50 with lines of 20 leaves 2.
    if (wrap)
        lines.resize(std::min(lines.size(),
                              static_cast<std::size_t>(std::max(0.0f, std::floor(box.height / lineHeight)))));
    const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
    const float vertical = VerticalFraction(alignment);
    // Puts the block's top at the box's top, centre or bottom edge plus the matching share of the
    // block. In a box from 0 to 100, a centred block of 40 starts at 50 + 20 = 70.
    const float top = box.y + box.height * vertical + blockHeight * (1.0f - vertical);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float baseline = top - font.Ascent() * scale - static_cast<float>(i) * lineHeight;
        const float horizontal = HorizontalFraction(alignment);
        float pen = box.x + (box.width - Width(font, lines[i], scale)) * horizontal;
        for (char32_t c : lines[i]) {
            const FontAtlas::Glyph& g = font.Find(c);
            // Glyphs without ink, such as a space, add no quad but still move the pen. The atlas's
            // t1 belongs to the glyph's bottom edge, hence its pairing with min.
            if (g.right > g.left)
                quads.push_back({{pen + g.left * scale, baseline + g.bottom * scale},
                                 {pen + g.right * scale, baseline + g.top * scale},
                                 {g.s0, g.t1},
                                 {g.s1, g.t0}});
            pen += g.advance * scale;
        }
    }
    return quads;
}

} // namespace gatecrash::platform
