/*
 * Plays the shipped game at four window sizes and measures what its canvases show, using the
 * renderer's default fonts, which is why all of it depends on the renderer being built in. A walk
 * from the root canvases collects the topmost drawn objects, checks their texts on the way, and
 * then compares the rectangles with the screen and with one another. Two further tests follow the
 * marker of a coin gain from its pickup to the counter.
 */
#ifdef GATECRASH_HAS_RENDERER

#include "currency/CoinsManager.h"
#include "flow/CameraManager.h"
#include "platform/camera/Camera.h"
#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ComfortsFixture.h"

namespace {

using namespace gatecrash;
using platform::Rect;
using platform::SceneObject;

// Slack shared by the rectangle checks and the text fit, so that rounding or edges that just touch
// do not fail a layout.
constexpr float TOLERANCE = 0.5f; // pixels

// One topmost drawn object; the path serves the failure messages.
struct Element {
    std::string path;
    Rect rect;
};

// Recurses up to the parentless root, so names come out root first, as in
// PlayingCanvas/HUD/CoinsPanel.
std::string PathOf(const SceneObject& object) {
    const platform::Transform* parent = object.GetTransform().Parent();
    return parent ? PathOf(parent->GetSceneObject()) + "/" + object.GetName() : object.GetName();
}

// True when the rectangles share more than the tolerance on both axes. With a ending at x = 100, a
// b starting at 99.6 does not overlap (100.1 is not below 100), while one starting at 99 does
// (99.5 is).
bool Overlap(const Rect& a, const Rect& b) {
    return a.x + TOLERANCE < b.XMax() && b.x + TOLERANCE < a.XMax() && a.y + TOLERANCE < b.YMax() &&
           b.y + TOLERANCE < a.YMax();
}

// Argument order matters: Collect passes the screen as the inner rectangle to recognise a
// backdrop, CheckScreen passes it as the outer one to catch an element that sticks out.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - TOLERANCE && inner.y >= outer.y - TOLERANCE &&
           inner.XMax() <= outer.XMax() + TOLERANCE && inner.YMax() <= outer.YMax() + TOLERANCE;
}

// Every shown screen of the shipped game at the phone and desktop sizes, portrait and landscape: its HUD
// elements (the topmost objects that draw an image or a text, full-screen backdrops aside) lie on the screen
// and apart, and every text fits its box at its font size.
class HudLayoutTest : public gatecrash::testing::ComfortsFixture,
                      public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    HudLayoutTest()
        : ComfortsFixture("gatecrash-layout"),
          font(platform::FontAtlas::Load(platform::Renderer::DefaultFonts())) {}

    void StartAtSize() { StartGame(true, GetParam().first, GetParam().second); }
    Rect Screen() const {
        return {0, 0, static_cast<float>(GetParam().first), static_cast<float>(GetParam().second)};
    }
    // Disabled components and empty texts do not count as drawing, so Collect walks past such an
    // object to its children.
    static bool Draws(const SceneObject& object) {
        const auto* image = object.GetComponent<platform::Image>();
        const auto* text = object.GetComponent<platform::Text>();
        return (image && image->IsEnabled()) || (text && text->IsEnabled() && !text->text.empty());
    }
    // Walks depth first and stops at the first object that draws, so a button and its own label
    // count as one element and are not reported as overlapping each other.
    void Collect(SceneObject& object, std::vector<Element>& elements) {
        if (!object.ActiveInHierarchy()) return;
        const auto* rect = object.GetComponent<platform::RectTransform>();
        if (rect && Draws(object)) {
            const Rect r = rect->GetScreenRect();
            // Comes before the backdrop return so that texts on a full-screen image are measured
            // too. The walk does not go below a backdrop, so what lies under it has its texts
            // checked but adds no element.
            CheckTexts(object);
            if (Inside(Screen(), r)) return; // a backdrop
            elements.push_back({PathOf(object), r});
            return;
        }
        for (platform::Transform* child : object.GetTransform().Children())
            Collect(child->GetSceneObject(), elements);
    }
    // The text of the object and of everything under it fits its own box.
    void CheckTexts(SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        const auto* text = object.GetComponent<platform::Text>();
        // A bestFit text is left out because the measurement below takes fontSize as it stands.
        if (text && text->IsEnabled() && !text->bestFit && !text->text.empty()) {
            // The local rectangle is used because fontSize is not scaled to the screen here
            // either; a screen rectangle would mix units.
            const Rect box = object.GetComponent<platform::RectTransform>()->GetLocalRect();
            const platform::Vector2 size =
                platform::TextLayout::Measure(font, text->text, static_cast<float>(text->fontSize));
            EXPECT_LE(size.x, box.width + TOLERANCE)
                << PathOf(object) << " \"" << text->text << "\" is too wide";
            EXPECT_LE(size.y, box.height + TOLERANCE)
                << PathOf(object) << " \"" << text->text << "\" is too tall";
        }
        for (platform::Transform* child : object.GetTransform().Children())
            CheckTexts(child->GetSceneObject());
    }
    // Puts the elements of every root canvas in one list, so an overlap between two canvases is
    // caught as well as one within a canvas.
    void CheckScreen(const char* name) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(GetParam().first) + "x" +
                     std::to_string(GetParam().second));
        std::vector<Element> elements;
        for (platform::Canvas* canvas : platform::Canvas::RootCanvases(runtime->GetEngine().GetScene()))
            Collect(canvas->GetSceneObject(), elements);
        // Without this, a screen that showed nothing would pass, since the loops below would have
        // nothing to check.
        EXPECT_FALSE(elements.empty());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            EXPECT_TRUE(Inside(elements[i].rect, Screen())) << elements[i].path << " leaves the screen";
            for (std::size_t j = i + 1; j < elements.size(); ++j)
                EXPECT_FALSE(Overlap(elements[i].rect, elements[j].rect))
                    << elements[i].path << " overlaps " << elements[j].path;
        }
    }

    platform::FontAtlas font;
};

TEST_P(HudLayoutTest, EveryScreenReadsCleanly) {
    StartAtSize();
    CheckScreen("main menu");
    TapToPlay();
    CheckScreen("playing");
    PressKey(platform::KeyCode::Escape);
    CheckScreen("pause menu");
    Click("ComfortsCanvas/PauseMenu/settings");
    CheckScreen("settings");
    // The first Escape goes from the settings back to the pause menu, the second resumes the run
    // so that it can be finished.
    PressKey(platform::KeyCode::Escape);
    PressKey(platform::KeyCode::Escape);
    LevelManager::inst()->OnLevelFinished();
    Frame();
    CheckScreen("win");
    // The first run has already been won, so the lose screen needs a fresh runtime.
    runtime.reset();
    StartAtSize();
    TapToPlay();
    LevelManager::inst()->OnLevelFailed();
    Frame();
    CheckScreen("lose");
}

TEST_P(HudLayoutTest, AFlyingMarkerStaysOnScreenUnderTheCounterAndLandsOnTheIcon) {
    StartAtSize();
    TapToPlay();
    // The gain is placed 30 units to the runner's side to test that the marker is kept within the
    // screen from its first frame.
    const platform::Vector3 offToTheRight = RunnerAt() + platform::Vector3(30, 0, 0);
    CoinsManager::inst->AddValue(12, offToTheRight);
    platform::Transform& canvas = runtime->GetEngine().GetScene().Find("PlayingCanvas")->GetTransform();
    // The marker is expected as the canvas's first child, which also puts it before the HUD in
    // drawing order. The text check below confirms that this child is the right object.
    const platform::RectTransform* marker = canvas.GetChild(0).GetComponent<platform::RectTransform>();
    ASSERT_EQ(marker->GetSceneObject().GetComponentInChildren<platform::Text>()->text, "+12");
    const int hud =
        runtime->GetEngine().GetScene().Find("PlayingCanvas/HUD")->GetTransform().GetSiblingIndex();
    // Holds the rectangle of the last frame in which the marker was active, because by the end of
    // the loop the marker has been switched off.
    Rect landed;
    // The limit of 90 frames ends the loop if the marker does not arrive; the check after it then
    // fails instead of the test hanging.
    for (int frame = 0; marker->GetSceneObject().ActiveSelf() && frame < 90; ++frame) {
        EXPECT_LT(marker->GetTransform().GetSiblingIndex(), hud); // drawn first, so the digits stay on top
        EXPECT_TRUE(Inside(marker->GetScreenRect(), Screen())) << "frame " << frame;
        landed = marker->GetScreenRect();
        Frame();
    }
    EXPECT_FALSE(marker->GetSceneObject().ActiveSelf()); // back in the pool
    const auto rectOf = [this](const char* path) {
        return runtime->GetEngine()
            .GetScene()
            .Find(path)
            ->GetComponent<platform::RectTransform>()
            ->GetScreenRect();
    };
    EXPECT_TRUE(Overlap(landed, rectOf("PlayingCanvas/HUD/CoinsPanel/icon")));
    EXPECT_FALSE(Overlap(landed, rectOf("PlayingCanvas/HUD/CoinsPanel/count")));
    EXPECT_LE(landed.width, rectOf("PlayingCanvas/HUD/CoinsPanel/icon").width + TOLERANCE);
}

TEST_P(HudLayoutTest, AMarkerStartsWhereItsPickupIsSeen) {
    StartAtSize();
    TapToPlay();
    const platform::Vector3 pickup = RunnerAt();
    CoinsManager::inst->AddValue(2, pickup);
    // No frame runs between the gain and this reading, so the camera still stands where it stood
    // when the marker was placed. Viewport coordinates run from 0 to 1, so 0.5 on a screen 720
    // pixels wide means pixel 360.
    const platform::Vector3 seen = CameraManager::_camera->WorldToViewportPoint(pickup);
    const platform::Transform& canvas = runtime->GetEngine().GetScene().Find("PlayingCanvas")->GetTransform();
    const platform::Vector2 start = canvas.GetChild(0).GetComponent<platform::RectTransform>()->GetScreenRect().Center();
    EXPECT_NEAR(start.x, seen.x * Screen().width, 1.0f);
    EXPECT_NEAR(start.y, seen.y * Screen().height, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayoutTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1280, 720},
                                           std::pair{1920, 1080}),
                         [](const auto& info) {
                             // Names each case by its size, such as 720x1280, so a failing run
                             // tells which layout broke.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace

#endif
