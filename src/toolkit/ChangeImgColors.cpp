/*
 * Recolours an image by passing each pixel of the source through a swap table and writing the
 * outcome to a new texture. Action drives the whole path: it checks for a source, reads it, swaps,
 * then optionally compresses the result and assigns it to the materials. The result stays in
 * generatedTex, which ExtractIntoPNG saves, so Action has to run first.
 */
#include "toolkit/ChangeImgColors.h"

#include "platform/core/Log.h"
#include "platform/visuals/Material.h"
#include "platform/visuals/Sprite.h"
#include "platform/visuals/Texture2D.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

using platform::Color;
using platform::Texture2D;

namespace {

// Colours closer than this (sum of squared channel differences) count as equal.
constexpr float EQUAL_COLOR_EPSILON = 9.9999994e-11f;

float SquaredDistance(const Color& a, const Color& b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

} // namespace

bool ChangeImgColors::ColorToSwap::Matches(const Color& pixel) const {
    // The from colour plays no part here, so rows after this one can matter only for fully
    // transparent pixels.
    if (allValidPixel) return pixel.a != 0;
    if (includesSimilarColors)
        return MyTools::IsColorSimilar(pixel.ToColor32(), from.ToColor32(), similarityRatio);
    // One 8-bit step in a single channel gives (1/255)^2, about 1.5e-5, far above the limit of
    // about 1e-10, so little more than rounding noise is accepted. A difference in alpha counts
    // too.
    return SquaredDistance(pixel, from) < EQUAL_COLOR_EPSILON;
}

void ChangeImgColors::ColorToSwap::Reflect(platform::FieldVisitor& v) {
    Field(v, "allValidPixel", allValidPixel);
    Field(v, "from", from);
    Field(v, "to", to);
    Field(v, "includesSimilarColors", includesSimilarColors);
    Field(v, "similarityRatio", similarityRatio);
}

void ChangeImgColors::Reflect(platform::FieldVisitor& v) {
    Field(v, "_", _);
    Field(v, "imageType", imageType);
    Field(v, "compress", compress);
    Field(v, "assignToMaterial", assignToMaterial);
    Field(v, "materials", materials);
    Field(v, "colorsToSwaps", colorsToSwaps);
}

void ChangeImgColors::Action() {
    // Returning here leaves any earlier generatedTex in place.
    if (!_ || !HasSource()) return;
    platform::Log::Info("Action Prossing ......");
    const std::shared_ptr<Texture2D> source = ReadSource();
    auto result = std::make_shared<Texture2D>(source->Width(), source->Height());
    // ReadSource may return the caller's own texture; changing this copy and writing it to result
    // leaves that texture's pixels as they were.
    std::vector<Color> pixels = source->GetPixels();
    for (Color& pixel : pixels)
        pixel = Swap(pixel);
    result->SetPixels(pixels);
    result->name = source->name;
    result->wrapMode = source->wrapMode;
    result->Apply();
    generatedTex = result;
    if (compress) generatedTex->Compress(true);
    if (assignToMaterial) AssignToMaterials();
}

void ChangeImgColors::ExtractIntoPNG() {
    if (!generatedTex) {
        platform::Log::Warning("ExtractIntoPNG: there is no generated texture to save");
        return;
    }
    MyTools::SaveTextureAsPNG(*generatedTex, "", "Textures");
}

bool ChangeImgColors::HasSource() const {
    return imageType == ImageType::Sprite ? sprite != nullptr : texture != nullptr;
}

// An unreadable texture is read through a fresh copy, whose own (default) name and wrap mode the result
// takes.
std::shared_ptr<Texture2D> ChangeImgColors::ReadSource() const {
    // The pointers are dereferenced unchecked, so HasSource must have passed first, as it has in
    // Action.
    if (imageType == ImageType::Sprite) return MyTools::SpriteToTexture2D(*sprite, compress);
    if (texture->isReadable) return texture;
    return MyTools::ReadTexture(*texture);
}

Color ChangeImgColors::Swap(const Color& pixel) const {
    // Rows are tested against the original pixel and the search ends at the first match, so a
    // red-to-blue row and a blue-to-red row exchange the two colours. The replacement brings its
    // own alpha.
    for (const ColorToSwap& row : colorsToSwaps)
        if (row.Matches(pixel)) return row.to;
    return pixel;
}

void ChangeImgColors::AssignToMaterials() {
    // Empty slots are skipped; the other materials share the one texture.
    for (const std::shared_ptr<platform::Material>& material : materials)
        if (material) material->mainTexture = generatedTex;
}

} // namespace gatecrash
