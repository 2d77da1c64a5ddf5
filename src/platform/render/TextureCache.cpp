/*
 * Keeps GL copies of engine textures next to three built-in ones made by the constructor. Get
 * finds an entry by the texture's address and calls Upload when the entry is new or stale; Upload
 * converts the pixels to RGBA8, makes a fresh GL texture through Create and then applies the
 * texture's own filter and wrap modes. Entries hold weak pointers, so the cache keeps no texture
 * alive, and Collect drops what is left behind. The GL context must be current throughout,
 * including in the destructor.
 */
#include "platform/render/TextureCache.h"

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/visuals/Texture2D.h"

#include <algorithm>
#include <vector>

namespace gatecrash::platform {
namespace {

constexpr int SPOT_SIZE = 32;
constexpr int DISC_SIZE = 128;

// White round pixels whose opacity is `alpha` of the distance from the centre (0 to 1 at the rim).
template <class Alpha> std::vector<std::uint8_t> RoundPixels(int size, Alpha alpha) {
    std::vector<std::uint8_t> pixels;
    // An even size has its centre between pixels: 15.5 for 32, so columns 0 and 31 lie equally far
    // out. Corner pixels are beyond distance 1, where both opacity functions used here turn
    // negative, and the clamp makes them transparent.
    const float centre = static_cast<float>(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float distance =
                Vector2(static_cast<float>(x) - centre, static_cast<float>(y) - centre).Magnitude() / centre;
            pixels.insert(
                pixels.end(),
                {255, 255, 255, static_cast<std::uint8_t>(Mathf::Clamp01(alpha(distance)) * 255.0f)});
        }
    return pixels;
}

GLint Wrap(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat:
        break;
    }
    return GL_REPEAT;
}

// The mipmap filters may only be chosen when levels exist: GL treats a texture lacking the levels
// its filter needs as incomplete and does not sample its image.
GLint MinFilter(FilterMode mode, bool mipmaps) {
    if (mode == FilterMode::Point) return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!mipmaps) return GL_LINEAR;
    return mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

} // namespace

TextureCache::TextureCache(const GlFunctions& gl) : gl(gl) {
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    // White leaves colours unchanged when multiplied in, so untextured drawing can use the same
    // shaders.
    white = Create(1, 1, 4, whitePixel, false);
    // Falls slowly at first: opacity is 0.75 halfway out and 0 at the rim.
    const std::vector<std::uint8_t> spotPixels = RoundPixels(SPOT_SIZE, [](float d) { return 1.0f - d * d; });
    spot = Create(SPOT_SIZE, SPOT_SIZE, 4, spotPixels.data(), true);
    // The slope that makes opacity drop from 1 to 0 over the last 1/64 of the radius, about one
    // texel; further in, the value exceeds 1 and is clamped.
    const float rim = static_cast<float>(DISC_SIZE) * 0.5f;
    const std::vector<std::uint8_t> discPixels =
        RoundPixels(DISC_SIZE, [rim](float d) { return (1.0f - d) * rim; });
    disc = Create(DISC_SIZE, DISC_SIZE, 4, discPixels.data(), true);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries)
        gl.deleteTextures(1, &entry.name);
    gl.deleteTextures(1, &white);
    gl.deleteTextures(1, &spot);
    gl.deleteTextures(1, &disc);
}

// Leaves the new texture bound on the active unit, which Upload relies on. The caller owns the
// returned name.
GLuint TextureCache::Create(int width, int height, int channels, const std::uint8_t* pixels, bool mipmaps) {
    GLuint name = 0;
    gl.genTextures(1, &name);
    gl.bindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row of 5 bytes
    // would be read as 8.
    gl.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    gl.texImage2D(GL_TEXTURE_2D, 0, channels == 1 ? GL_R8 : GL_RGBA8, width, height, 0, format,
                  GL_UNSIGNED_BYTE, pixels);
    if (mipmaps) gl.generateMipmap(GL_TEXTURE_2D);
    // GL's default minification filter expects mipmaps, so it has to be replaced for a texture
    // with a single level.
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

GLuint TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return white;
    // A first lookup inserts a blank entry, whose name of 0 leads to an upload.
    Entry& entry = entries[texture.get()];
    // The address alone is not enough: a new texture can be allocated where a destroyed one was.
    // The weak pointer then no longer locks to this texture, and the old copy is replaced.
    if (entry.texture.lock() != texture || entry.name == 0 || entry.updateCount != texture->UpdateCount()) {
        entry.texture = texture;
        Upload(entry, *texture);
    }
    return entry.name;
}

void TextureCache::Upload(Entry& entry, const Texture2D& texture) {
    // The renderer reads pixels whatever the readable flag says, through a readable copy.
    Texture2D readable(texture.Width(), texture.Height(), texture.Format(), false);
    Texture2D::CopyTexture(texture, readable);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(texture.Width()) * texture.Height() * 4);
    for (const Color32& p : readable.GetPixels32())
        pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
    // Only the presence of mipmaps is taken over; GL generates the smaller levels from the
    // full-size pixels.
    const bool mipmaps = texture.MipmapCount() > 1;
    // Names returned earlier for this texture stop being valid here, so callers should ask Get
    // again rather than keep them.
    if (entry.name) gl.deleteTextures(1, &entry.name);
    entry.name = Create(texture.Width(), texture.Height(), 4, pixels.data(), mipmaps);
    entry.updateCount = texture.UpdateCount();
    // These act on the texture Create left bound and override its default filters and clamping.
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(texture.filterMode, mipmaps));
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                     texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(texture.wrapMode));
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(texture.wrapMode));
}

// Deletes the GL name before its entry goes, as the entry holds the only record of it. Until this
// runs, copies of destroyed textures keep their GPU memory.
void TextureCache::Collect() {
    std::erase_if(entries, [this](auto& item) {
        if (!item.second.texture.expired()) return false;
        gl.deleteTextures(1, &item.second.name);
        return true;
    });
}

} // namespace gatecrash::platform
