/*
 * Copies textures, cuts a sprite out into a texture of its own, wraps a texture in a sprite and
 * saves a texture as a PNG below the data folder. Missing textures throw, while a refused name or
 * an empty encoding makes the save return an empty path. Saving checks the names and encodes
 * before it touches the disk, so those two cases leave no folder behind.
 */
#include "toolkit/MyTools.h"

#include "platform/assets/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/system/Application.h"
#include "platform/visuals/Sprite.h"
#include "platform/visuals/Texture2D.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace gatecrash {

using platform::Texture2D;

namespace {

constexpr int PNG_NAME_NUMBER_LIMIT = 100000;

std::string GeneratedPngName(const Texture2D& texture) {
    const std::string stem = texture.name.empty() ? "Tex_" : texture.name;
    // The number is not compared with files on disk; a repeated name replaces the earlier file,
    // because WriteFile truncates.
    return stem + std::to_string(platform::Random::Range(0, PNG_NAME_NUMBER_LIMIT));
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out;
    // Set before open, so that a file that cannot be opened throws instead of leaving a silently
    // failed stream.
    out.exceptions(std::ios::failbit | std::ios::badbit);
    out.open(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Names that become parts of a file path must stay one part, so a save cannot leave the data folder.
bool IsFileName(const std::string& name, std::string_view what) {
    if (platform::ContentRoot::IsSingleName(name)) return true;
    platform::Log::Error("SaveTextureAsPNG: the " + std::string(what) + " name '" + name +
                         "' must be a single file name (no '/', '\\', ':' or '..'); nothing was saved");
    return false;
}

} // namespace

std::shared_ptr<Texture2D> MyTools::ReadTexture(const Texture2D& texture) {
    auto copy = std::make_shared<Texture2D>(texture.Width(), texture.Height(), texture.Format(), false);
    Texture2D::CopyTexture(texture, *copy);
    copy->Apply();
    return copy;
}

std::shared_ptr<Texture2D> MyTools::SpriteToTexture2D(const platform::Sprite& sprite, bool compress) {
    if (!sprite.texture)
        throw std::invalid_argument("SpriteToTexture2D: sprite '" + sprite.name + "' has no texture");
    const Texture2D& original = *sprite.texture;
    // Pixels of an unreadable texture are read from a temporary copy. This pointer owns the copy
    // and must outlive the reference below.
    std::shared_ptr<Texture2D> readCopy = original.isReadable ? nullptr : ReadTexture(original);
    const Texture2D& source = readCopy ? *readCopy : original;
    const int x = static_cast<int>(sprite.rect.x);
    const int y = static_cast<int>(sprite.rect.y);
    const int width = static_cast<int>(sprite.rect.width);
    const int height = static_cast<int>(sprite.rect.height);
    // Reads just the sprite's rectangle, so a sprite from a shared sheet gives a texture of the
    // sprite's size. Fractions of the rectangle were cut off by the casts: 10.7 becomes 10.
    const std::vector<platform::Color> pixels = source.GetPixels(x, y, width, height);
    auto result = std::make_shared<Texture2D>(width, height);
    result->SetPixels(pixels);
    // Taken from the original, since ReadTexture sets neither name nor wrap mode on its copy.
    result->name = original.name;
    result->wrapMode = original.wrapMode;
    result->Apply();
    if (compress) result->Compress(true);
    return result;
}

std::shared_ptr<platform::Sprite> MyTools::Texture2DToSprite(std::shared_ptr<Texture2D> texture) {
    if (!texture) throw std::invalid_argument("Texture2DToSprite: no texture");
    // Measured before the move below, which leaves the pointer empty.
    const platform::Rect whole(0, 0, static_cast<float>(texture->Width()),
                               static_cast<float>(texture->Height()));
    return platform::Sprite::Create(std::move(texture), whole, platform::Vector2::Zero());
}

std::filesystem::path MyTools::SaveTextureAsPNG(const Texture2D& texture, const std::string& imgName,
                                                const std::string& folderName) {
    const std::string name = imgName.empty() ? GeneratedPngName(texture) : imgName;
    // A generated name is checked too, because it starts with the texture's own name, which may
    // hold a path separator.
    if (!IsFileName(folderName, "folder") || !IsFileName(name, "image")) return {};
    const std::vector<std::uint8_t> bytes = texture.EncodeToPNG();
    if (bytes.empty()) return {};
    const std::string folder = platform::Application::DataFolder().string() + "/" + folderName;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder + "/" + name + ".png";
    WriteFile(file, bytes);
    // Whole kilobytes, rounded down: 1536 bytes are logged as 1Kb, and less than 1024 as 0Kb.
    platform::Log::Info(std::to_string(bytes.size() / 1024) + "Kb was saved as: " + folder);
    return file;
}

} // namespace gatecrash
