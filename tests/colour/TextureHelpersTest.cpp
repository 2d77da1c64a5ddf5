/*
 * Checks how textures are copied, cut out of sprites, turned into sprites and saved as PNG. Many
 * tests start from CoordinateTexture, whose pixels tell where they came from, so a shifted or
 * flipped copy shows in the values. Saving writes below the data folder, which the fixture
 * redirects to a temporary one and resets at the end. Failed saves take two forms: an unreadable
 * texture or a refused name gives an empty path, while a file system error is thrown.
 */
#include "platform/system/Application.h"
#include "platform/visuals/ImageConversion.h"
#include "platform/visuals/Sprite.h"
#include "platform/visuals/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "toolkit/MyTools.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

using namespace gatecrash;
using namespace gatecrash::platform;
namespace fs = std::filesystem;

namespace {

// A 4x3 texture whose pixel (x, y) encodes its own coordinates.
std::shared_ptr<Texture2D> CoordinateTexture(const std::string& name = "Stone") {
    auto texture = std::make_shared<Texture2D>(4, 3);
    texture->name = name;
    texture->wrapMode = TextureWrapMode::Clamp;
    // Red is 60 per column and green 100 per row, so the largest values, 180 and 200, still fit in
    // a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(
                x, y,
                Color32(static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 7, 255)
                    .ToColor());
    texture->Apply();
    return texture;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextureHelpersTest : public gatecrash::testing::EngineFixture {
protected:
    TextureHelpersTest() { Application::SetDataFolderOverride(data.Path()); }
    ~TextureHelpersTest() override { Application::ResetForTests(); }

    // The folder that a save uses when none is named; the tests leave its creation to the save.
    fs::path Textures() const { return data / "Textures"; }

    gatecrash::testing::TempFolder data{"gatecrash-colour"};
};

TEST_F(TextureHelpersTest, ReadTextureCopiesAnUnreadableTexture) {
    auto source = CoordinateTexture();
    source->Apply(false, true);
    const std::shared_ptr<Texture2D> copy = MyTools::ReadTexture(*source);
    EXPECT_TRUE(copy->isReadable);
    EXPECT_EQ(copy->Width(), 4);
    EXPECT_EQ(copy->Height(), 3);
    EXPECT_EQ(copy->Format(), source->Format());
    EXPECT_EQ(copy->MipmapCount(), 1);
    // The unreadable source cannot be asked for its pixels, so a second texture with the same
    // pattern serves for comparison.
    EXPECT_EQ(copy->GetPixels32(), CoordinateTexture()->GetPixels32());
}

TEST_F(TextureHelpersTest, SpriteToTextureCutsTheRectToWholePixels) {
    for (bool readable : {true, false}) {
        auto texture = CoordinateTexture();
        if (!readable) texture->Apply(false, true);
        // All four numbers drop their fractions, giving x 1, y 1, width 2 and height 1. That
        // selects the pixels (1, 1) and (2, 1), with red 60 and 120 and green 100; rounding would
        // start at x 2.
        const auto sprite = Sprite::Create(texture, Rect(1.7f, 1.2f, 2.2f, 1.7f), Vector2::Zero());
        ASSERT_TRUE(sprite);
        const std::shared_ptr<Texture2D> cut = MyTools::SpriteToTexture2D(*sprite, false);
        ASSERT_EQ(cut->Width(), 2);
        ASSERT_EQ(cut->Height(), 1);
        EXPECT_EQ(cut->Format(), TextureFormat::RGBA32);
        EXPECT_EQ(cut->name, "Stone");
        EXPECT_EQ(cut->wrapMode, TextureWrapMode::Clamp);
        EXPECT_EQ(cut->GetPixels32(), (std::vector<Color32>{{60, 100, 7, 255}, {120, 100, 7, 255}}))
            << readable;
    }
    const auto sprite = Sprite::Create(CoordinateTexture(), Rect(0, 0, 2, 2), Vector2::Zero());
    // Compression is the default when the second argument is left out.
    const std::shared_ptr<Texture2D> compressed = MyTools::SpriteToTexture2D(*sprite);
    EXPECT_TRUE(compressed->IsCompressed());
    EXPECT_EQ(compressed->GetPixel(1, 1).ToColor32(), Color32(60, 100, 7, 255));
}

TEST_F(TextureHelpersTest, SpriteToTextureRefusesASpriteWithoutTexture) {
    EXPECT_THROW(MyTools::SpriteToTexture2D(Sprite{}), std::invalid_argument);
}

TEST_F(TextureHelpersTest, TextureToSpriteCoversTheWholeTexture) {
    auto texture = CoordinateTexture();
    const std::shared_ptr<Sprite> sprite = MyTools::Texture2DToSprite(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, Rect(0, 0, 4, 3));
    EXPECT_EQ(sprite->pivot, Vector2::Zero());
}

TEST_F(TextureHelpersTest, SaveWritesADecodablePngAndLogsTheFolder) {
    auto texture = CoordinateTexture();
    const fs::path file = MyTools::SaveTextureAsPNG(*texture, "stone");
    EXPECT_EQ(file, Textures() / "stone.png");
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    Texture2D decoded(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(decoded, bytes));
    EXPECT_EQ(decoded.GetPixels32(), texture->GetPixels32());
    // The size is logged in kilobytes, and this tiny file comes to 0.
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "0Kb was saved as: " + Textures().string()));

    // Same name again: the file is replaced.
    MyTools::SaveTextureAsPNG(Texture2D(2, 2), "stone");
    ASSERT_TRUE(ImageConversion::LoadImage(decoded, ReadBytes(file)));
    EXPECT_EQ(decoded.Width(), 2);
}

TEST_F(TextureHelpersTest, SaveWithoutNameNumbersTheTextureName) {
    struct Case {
        std::string textureName, pattern;
    };
    // An unnamed texture gets the prefix Tex_, a named one its own name, each followed by a number
    // below 100000.
    for (const Case& c : {Case{"", "Tex_([0-9]+)\\.png"}, Case{"Stone", "Stone([0-9]+)\\.png"}}) {
        auto texture = CoordinateTexture(c.textureName);
        const fs::path file = MyTools::SaveTextureAsPNG(*texture);
        std::smatch match;
        const std::string name = file.filename().string();
        ASSERT_TRUE(std::regex_match(name, match, std::regex(c.pattern))) << name;
        EXPECT_LT(std::stol(match[1].str()), 100000);
        EXPECT_EQ(file.parent_path(), Textures());
        EXPECT_TRUE(fs::exists(file));
    }
}

TEST_F(TextureHelpersTest, SaveFailuresWriteNothingOrPassTheFileError) {
    auto texture = CoordinateTexture();
    // Unreadable pixels cannot be encoded, so the save must return an empty path, leave no file
    // and log no success.
    texture->Apply(false, true);
    EXPECT_TRUE(MyTools::SaveTextureAsPNG(*texture, "hidden").empty());
    EXPECT_FALSE(fs::exists(Textures() / "hidden.png"));
    for (const LogLine& line : Logs().Lines())
        EXPECT_EQ(line.text.find("Kb was saved as: "), std::string::npos) << line.text;

    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // save tries to use a folder of the same name.
    std::ofstream(data / "blocked") << "a file where the folder should be";
    EXPECT_THROW(MyTools::SaveTextureAsPNG(*CoordinateTexture(), "x", "blocked"), fs::filesystem_error);
}

// Each of the three names becomes one part of the file's path, so none may reach out of the data folder.
TEST_F(TextureHelpersTest, NamesThatAreNotOneFileNameAreRefused) {
    struct Case {
        std::string textureName, imgName, folderName, refused;
    };
    // The last case has no image name, so the refused name is built from the texture name and a
    // number; its expected text therefore stops before the closing quote.
    const Case cases[] = {
        {"", "../escaped", "Textures", "the image name '../escaped'"},
        {"", "sub/escaped", "Textures", "the image name 'sub/escaped'"},
        {"", "escaped", "..", "the folder name '..'"},
        {"", "escaped", "../Textures", "the folder name '../Textures'"},
        {"", "escaped", "/tmp", "the folder name '/tmp'"},
        {"../../escaped", "", "Textures", "the image name '../../escaped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // A new capture for each case, so the last line can only come from this save.
        LogCapture logs;
        EXPECT_TRUE(
            MyTools::SaveTextureAsPNG(*CoordinateTexture(c.textureName), c.imgName, c.folderName).empty());
        ASSERT_TRUE(logs.HasErrors());
        EXPECT_NE(logs.Lines().back().text.find("SaveTextureAsPNG: " + c.refused), std::string::npos)
            << logs.Lines().back().text;
    }
    EXPECT_FALSE(fs::exists(data.Path().parent_path() / "escaped.png"));
    // A refusal has to come before the folder is created.
    EXPECT_FALSE(fs::exists(Textures()));
}

} // namespace
