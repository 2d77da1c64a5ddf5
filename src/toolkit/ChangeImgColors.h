#pragma once

#include "platform/core/FieldVisitor.h"
#include "platform/math/Color.h"

#include <memory>
#include <vector>

namespace gatecrash::platform {
class Material;
class Sprite;
class Texture2D;
} // namespace gatecrash::platform

namespace gatecrash {

// One recolouring job: reads a texture or a sprite, swaps chosen colours into a new texture, and can hand the
// result to materials or save it as a PNG file. Textures and sprites come from code, not from scene data.
class ChangeImgColors {
public:
    enum class ImageType { Texture = 0, Sprite = 1 };

    // One row of the swap table; the first matching row of the table wins.
    struct ColorToSwap {
        bool allValidPixel = false;
        platform::Color from{0, 0, 0, 0};
        platform::Color to{0, 0, 0, 0};
        bool includesSimilarColors = false;
        float similarityRatio = 5;

        bool Matches(const platform::Color& pixel) const;
        void Reflect(platform::FieldVisitor& v);
    };

    bool _ = true;
    ImageType imageType = ImageType::Texture;
    std::shared_ptr<platform::Texture2D> texture;
    std::shared_ptr<platform::Sprite> sprite;
    bool compress = true;
    std::shared_ptr<platform::Texture2D> generatedTex;
    bool assignToMaterial = false;
    std::vector<std::shared_ptr<platform::Material>> materials;
    std::vector<ColorToSwap> colorsToSwaps;

    void Action();
    // Logs a warning and writes nothing while there is no result yet.
    void ExtractIntoPNG();

    void Reflect(platform::FieldVisitor& v);

private:
    bool HasSource() const;
    std::shared_ptr<platform::Texture2D> ReadSource() const;
    platform::Color Swap(const platform::Color& pixel) const;
    void AssignToMaterials();
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::ChangeImgColors::ImageType, {"Texture", 0}, {"Sprite", 1});
