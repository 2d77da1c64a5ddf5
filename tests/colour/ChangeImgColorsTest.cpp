/*
 * Recolours small one-row textures through ChangeImgColors::Action and compares the generated
 * pixels, name and wrap mode with values worked out by hand. The builders turn byte colours into
 * swap rows and entries, and Recolour runs one entry and hands back its pixels. Later tests reach
 * such entries through HelperTools, by stepping the scene, saving to PNG or loading scene text.
 * The fixture points the data folder at a temporary one, so saved images land there.
 */
#include "toolkit/ChangeImgColors.h"
#include "platform/system/Application.h"
#include "platform/visuals/Material.h"
#include "platform/visuals/Sprite.h"
#include "platform/visuals/Texture2D.h"
#include "support/DataFixture.h"
#include "toolkit/HelperTools.h"

#include <filesystem>

using namespace gatecrash;
using namespace gatecrash::platform;
namespace fs = std::filesystem;

namespace {

using Swap = ChangeImgColors::ColorToSwap;

// Goes through Color32 so that a pixel converts back to the same bytes and results can be compared
// exactly. The casts wrap a value outside 0 to 255, so 256 would become 0.
Color Byte(int r, int g, int b, int a = 255) {
    return Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                   static_cast<std::uint8_t>(a))
        .ToColor();
}

// A one-row texture holding the given pixels.
std::shared_ptr<Texture2D> Strip(const std::vector<Color>& pixels) {
    auto texture = std::make_shared<Texture2D>(static_cast<int>(pixels.size()), 1);
    texture->name = "Strip";
    texture->wrapMode = TextureWrapMode::Mirror;
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

Swap Exact(const Color& from, const Color& to) {
    Swap row;
    row.from = from;
    row.to = to;
    return row;
}

Swap Similar(const Color& from, const Color& to, float ratio = 5) {
    Swap row = Exact(from, to);
    row.includesSimilarColors = true;
    row.similarityRatio = ratio;
    return row;
}

// Leaves from at its default, because such a row picks pixels by their alpha and not by their
// colour.
Swap AllValid(const Color& to) {
    Swap row;
    row.allValidPixel = true;
    row.to = to;
    return row;
}

// Turns off compress, which is on by default, so a test that wants compression must switch it back
// on. A null texture is allowed and makes an entry without a source.
ChangeImgColors Entry(std::shared_ptr<Texture2D> texture, std::vector<Swap> rows) {
    ChangeImgColors entry;
    entry.texture = std::move(texture);
    entry.compress = false;
    entry.colorsToSwaps = std::move(rows);
    return entry;
}

std::vector<Color32> Recolour(const std::vector<Color>& pixels, std::vector<Swap> rows) {
    ChangeImgColors entry = Entry(Strip(pixels), std::move(rows));
    entry.Action();
    return entry.generatedTex->GetPixels32();
}

class ChangeImgColorsTest : public gatecrash::testing::DataFixture {
protected:
    ChangeImgColorsTest() { Application::SetDataFolderOverride(data.Path()); }
    ~ChangeImgColorsTest() override { Application::ResetForTests(); }

    // As a member it exists before the constructor body reads its path, and it is destroyed only
    // after the destructor body has reset the override.
    gatecrash::testing::TempFolder data{"gatecrash-colour"};
};

TEST_F(ChangeImgColorsTest, FirstMatchingRowWinsAndAllValidRowsSkipTransparentPixels) {
    const Color red = Byte(255, 0, 0), blue = Byte(0, 0, 255);
    const std::vector<Color> pixels{Byte(10, 20, 30), Byte(10, 20, 30, 0), Byte(0, 0, 0, 0),
                                    Byte(1, 2, 3, 1)};
    // Pixel 1 turns red by the first row, although the second row names its exact colour. Pixel 2
    // has alpha 0, so the first row skips it, and the exact row wants alpha 255, so it stays.
    // Pixel 3 falls through to the clear row and turns blue. For pixel 4 an alpha of 1 is enough
    // to turn red.
    EXPECT_EQ(Recolour(pixels, {AllValid(red), Exact(Byte(10, 20, 30), blue), Exact(Color::Clear(), blue)}),
              (std::vector<Color32>{{255, 0, 0, 255}, {10, 20, 30, 0}, {0, 0, 255, 255}, {255, 0, 0, 255}}));
    // With the exact row first, pixel 1 turns blue. No row matches clear black now, so pixel 3
    // keeps its value.
    EXPECT_EQ(Recolour(pixels, {Exact(Byte(10, 20, 30), blue), AllValid(red)}),
              (std::vector<Color32>{{0, 0, 255, 255}, {10, 20, 30, 0}, {0, 0, 0, 0}, {255, 0, 0, 255}}));
}

TEST_F(ChangeImgColorsTest, SimilarAndExactRowsUseTheirTolerances) {
    const Color green = Byte(0, 255, 0);
    struct Case {
        Swap row;
        bool replaced;
    };
    // Each row is tried on (100, 100, 100). With ratio 5 a distance of 4 in red and green passes
    // and 6 in red fails, while ratio 6 lets the same 6 through. An exact row rejects a difference
    // of 1, in alpha too.
    const Case cases[] = {
        {Similar(Byte(104, 96, 100), green), true},        {Similar(Byte(106, 100, 100), green), false},
        {Similar(Byte(106, 100, 100, 0), green, 6), true}, // alpha is ignored
        {Exact(Byte(100, 100, 100), green), true},         {Exact(Byte(101, 100, 100), green), false},
        {Exact(Byte(100, 100, 100, 254), green), false},
    };
    for (const Case& c : cases) {
        const Color32 result = Recolour({Byte(100, 100, 100)}, {c.row})[0];
        EXPECT_EQ(result, c.replaced ? Color32(0, 255, 0, 255) : Color32(100, 100, 100, 255))
            << c.row.from.ToColor32().r << " ratio " << c.row.similarityRatio;
    }
}

TEST_F(ChangeImgColorsTest, ResultTakesTheReadSourcesNameAndWrapAndCanBeCompressedAndAssigned) {
    for (bool readable : {true, false}) {
        SCOPED_TRACE(readable);
        auto source = Strip({Byte(1, 1, 1), Byte(2, 2, 2)});
        // The second argument makes the texture unreadable, which forces the path through a copy.
        if (!readable) source->Apply(false, true);
        ChangeImgColors entry = Entry(source, {Exact(Byte(2, 2, 2), Byte(9, 9, 9))});
        entry.compress = true;
        entry.assignToMaterial = true;
        // The null in the middle must be passed over without stopping the assignment to the last
        // material.
        entry.materials = {std::make_shared<Material>(), nullptr, std::make_shared<Material>()};
        entry.Action();
        ASSERT_TRUE(entry.generatedTex);
        EXPECT_NE(entry.generatedTex, source);
        // An unreadable source is read through a fresh copy, which has no name and the default wrap mode.
        EXPECT_EQ(entry.generatedTex->name, readable ? "Strip" : "");
        EXPECT_EQ(entry.generatedTex->wrapMode,
                  readable ? TextureWrapMode::Mirror : Texture2D(1, 1).wrapMode);
        EXPECT_TRUE(entry.generatedTex->IsCompressed());
        EXPECT_EQ(entry.generatedTex->GetPixels32(), (std::vector<Color32>{{1, 1, 1, 255}, {9, 9, 9, 255}}));
        EXPECT_EQ(entry.materials[0]->mainTexture, entry.generatedTex);
        EXPECT_EQ(entry.materials[2]->mainTexture, entry.generatedTex);
    }
    EXPECT_EQ(Logs().Count("Action Prossing ......"), 2);
}

TEST_F(ChangeImgColorsTest, SpriteSourceRecoloursTheSpriteRect) {
    auto texture = Strip({Byte(1, 1, 1), Byte(2, 2, 2), Byte(3, 3, 3)});
    ChangeImgColors entry = Entry(nullptr, {AllValid(Byte(5, 5, 5))});
    entry.imageType = ChangeImgColors::ImageType::Sprite;
    entry.compress = true;
    // The rect starts at x 1 and is 2 wide, so it covers the last two of the three pixels. The
    // entry's own texture is null, so the pixels can come only from the sprite.
    entry.sprite = Sprite::Create(texture, Rect(1, 0, 2, 1), Vector2::Zero());
    entry.Action();
    ASSERT_TRUE(entry.generatedTex);
    EXPECT_EQ(entry.generatedTex->Width(), 2);
    EXPECT_TRUE(entry.generatedTex->IsCompressed());
    EXPECT_EQ(entry.generatedTex->name, "Strip");
}

TEST_F(ChangeImgColorsTest, DisabledOrSourcelessEntriesChangeNothing) {
    auto previous = std::make_shared<Texture2D>(1, 1);
    ChangeImgColors disabled = Entry(Strip({Byte(1, 1, 1)}), {AllValid(Byte(5, 5, 5))});
    disabled._ = false;
    // An entry that is not run must keep its earlier result instead of clearing it.
    disabled.generatedTex = previous;
    ChangeImgColors noSprite = Entry(Strip({Byte(1, 1, 1)}), {});
    // The entry still has a texture, but with the Sprite type it must not stand in for the absent
    // sprite.
    noSprite.imageType = ChangeImgColors::ImageType::Sprite;
    ChangeImgColors noTexture = Entry(nullptr, {});
    for (ChangeImgColors* entry : {&disabled, &noSprite, &noTexture})
        entry->Action();
    EXPECT_EQ(disabled.generatedTex, previous);
    EXPECT_FALSE(noSprite.generatedTex);
    EXPECT_FALSE(noTexture.generatedTex);
    EXPECT_TRUE(Logs().Lines().empty());
}

TEST_F(ChangeImgColorsTest, HelperToolsRunsEveryEntryBeforeTheFirstFrame) {
    auto& tools = Create("Tools").AddComponent<HelperTools>();
    tools.changeImgColors = {Entry(Strip({Byte(1, 1, 1)}), {AllValid(Byte(5, 5, 5))}),
                             Entry(Strip({Byte(2, 2, 2)}), {AllValid(Byte(6, 6, 6))})};
    EXPECT_FALSE(tools.changeImgColors[0].generatedTex);
    Step();
    ASSERT_TRUE(tools.changeImgColors[0].generatedTex && tools.changeImgColors[1].generatedTex);
    EXPECT_EQ(tools.changeImgColors[1].generatedTex->GetPixel(0, 0).ToColor32(), Color32(6, 6, 6, 255));
    Step();
    // Still 2 after another Step, so the entries run once and not on each frame.
    EXPECT_EQ(Logs().Count("Action Prossing ......"), 2);
}

TEST_F(ChangeImgColorsTest, ExtractIntoPngSavesTheFreshResult) {
    auto& tools = Create("Tools").AddComponent<HelperTools>();
    tools.changeImgColors = {Entry(Strip({Byte(1, 1, 1)}), {AllValid(Byte(5, 5, 5))})};
    // No Step or Action has run here, so the call has to generate the texture itself before saving
    // it.
    tools.ExtractIntoPNG(0);
    int files = 0;
    for (const auto& file : fs::directory_iterator(data / "Textures")) {
        // rfind with position 0 tests for a prefix, since the rest of the file name is not fixed
        // here.
        EXPECT_EQ(file.path().filename().string().rfind("Strip", 0), 0u) << file.path();
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_THROW(tools.ExtractIntoPNG(1), std::out_of_range);
    EXPECT_THROW(tools.ExtractIntoPNG(-1), std::out_of_range);

    ChangeImgColors never;
    never.ExtractIntoPNG();
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "ExtractIntoPNG: there is no generated texture to save"));
}

TEST_F(ChangeImgColorsTest, ExtractIntoPngNamesTheResultOfAnUnreadableSourceAfterItsCopy) {
    auto source = Strip({Byte(1, 1, 1)});
    source->name = "Stone";
    source->Apply(false, true);
    ChangeImgColors entry = Entry(source, {AllValid(Byte(5, 5, 5))});
    entry.Action();
    entry.ExtractIntoPNG();
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(data / "Textures"))
        names.push_back(file.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("Tex_", 0), 0u) << names[0];
}

TEST_F(ChangeImgColorsTest, SceneDataFillsEntriesAndSwapRows) {
    // The first entry sets its flags and image type to the opposite of the defaults, which the
    // empty second entry then shows.
    const auto roots = LoadSceneText(R"({ "objects": [ { "id": "tools", "name": "Tools", "components": [
        { "type": "HelperTools", "changeImgColors": [
          { "_": false, "imageType": "Sprite", "compress": false, "assignToMaterial": true,
            "materials": [ { "name": "Wall" } ],
            "colorsToSwaps": [ { "allValidPixel": true, "from": [1, 0, 0, 1], "to": [0, 1, 0, 1],
                                 "includesSimilarColors": true, "similarityRatio": 9 } ] },
          { } ] } ] } ] })");
    ASSERT_EQ(roots.size(), 1u);
    const auto& entries = roots[0]->GetComponent<HelperTools>()->changeImgColors;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0]._);
    EXPECT_EQ(entries[0].imageType, ChangeImgColors::ImageType::Sprite);
    EXPECT_FALSE(entries[0].compress);
    EXPECT_TRUE(entries[0].assignToMaterial);
    ASSERT_EQ(entries[0].materials.size(), 1u);
    EXPECT_EQ(entries[0].materials[0]->name, "Wall");
    ASSERT_EQ(entries[0].colorsToSwaps.size(), 1u);
    const Swap& row = entries[0].colorsToSwaps[0];
    EXPECT_TRUE(row.allValidPixel && row.includesSimilarColors);
    EXPECT_EQ(row.from, Color::Red());
    EXPECT_EQ(row.to, Color::Green());
    EXPECT_FLOAT_EQ(row.similarityRatio, 9);

    const ChangeImgColors& defaults = entries[1];
    EXPECT_TRUE(defaults._ && defaults.compress && !defaults.assignToMaterial);
    EXPECT_EQ(defaults.imageType, ChangeImgColors::ImageType::Texture);
    EXPECT_TRUE(defaults.colorsToSwaps.empty());
}

TEST_F(ChangeImgColorsTest, GridObjectsPlacesChildrenByIndex) {
    auto& parent = Create("Parent").GetTransform();
    for (int i = 0; i < 4; ++i)
        Create("Child", &parent).GetTransform().SetLocalPosition({100, 200, 300});
    HelperTools::GridObjects(parent, {3, 2, 4}, {1, 1, 2}, {0, 0, 0});
    // x takes the index modulo 3, while y and z move by a fraction with each index: y falls by 1/2
    // and z rises by 2/4. Child 3 therefore wraps to x 0 but goes on to y -1.5 and z 1.5.
    const Vector3 expected[] = {{0, 0, 0}, {1, -0.5f, 0.5f}, {2, -1, 1}, {0, -1.5f, 1.5f}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parent.GetChild(i).LocalPosition(), expected[i]) << i;

    // A 1 in the last argument leaves that axis alone. Child 3 gets x = 3 % 2 * 5 = 5 and keeps y
    // and z from the first call.
    HelperTools::GridObjects(parent, {2, 1, 1}, {5, 5, 5}, {0, 1, 1});
    EXPECT_EQ(parent.GetChild(3).LocalPosition(), Vector3(5, -1.5f, 1.5f));
}

} // namespace
