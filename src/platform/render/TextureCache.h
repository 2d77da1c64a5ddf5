#pragma once

#include "platform/render/GlFunctions.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace gatecrash::platform {

class Texture2D;

// GL copies of the scene's textures, uploaded on first use and again whenever the texture's UpdateCount moves
// (Apply). A copy goes once its texture is gone.
class TextureCache {
public:
    explicit TextureCache(const GlFunctions& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture's GL name; null answers plain white.
    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    GLuint White() const { return white; }
    // A soft round spot for particles.
    GLuint Spot() const { return spot; }
    // A hard-edged disc (one texel of smoothing at the rim) for round images.
    GLuint Disc() const { return disc; }
    // Frees the copies whose textures were destroyed.
    void Collect();

    // A new GL texture holding RGBA8 (4 channels) or R8 (1 channel) pixels, rows from the bottom.
    GLuint Create(int width, int height, int channels, const std::uint8_t* pixels, bool mipmaps);

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        GLuint name = 0;
        std::uint64_t updateCount = 0;
    };
    void Upload(Entry& entry, const Texture2D& texture);

    const GlFunctions& gl;
    std::unordered_map<const Texture2D*, Entry> entries;
    GLuint white = 0;
    GLuint spot = 0;
    GLuint disc = 0;
};

} // namespace gatecrash::platform
