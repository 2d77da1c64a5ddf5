/*
 * Draws canvas elements into a small screen and checks the result by reading pixels back. AddRect
 * places an element, Step draws a frame, and Pixel and Count look at that frame, so a change shows
 * in the checks only after another Step. Pixel rows count from the bottom. The colour tests leave
 * a margin, while the area counts are exact and so also catch scaling or blurred edges.
 */
#ifdef GATECRASH_HAS_RENDERER

#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"
#include "support/RenderFixture.h"

namespace gatecrash::testing {
namespace {

using platform::Color;
using platform::Color32;
using platform::Image;
using platform::RectTransform;
using platform::SceneObject;
using platform::Text;
using platform::Vector2;

bool IsGreen(const Color32& c) {
    return c.g > 200 && c.r < 40 && c.b < 40;
}

// Equal min and max anchors tie the rect to a single point, so the size delta is its full size,
// and a zero position puts the pivot right on the anchor. With anchor and pivot both at {1, 0} the
// rect's bottom right corner meets the screen's.
RectTransform& AddRect(SceneObject& object, const Vector2& anchor, const Vector2& pivot,
                       const Vector2& size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(Vector2::Zero());
    return rect;
}

struct ScreenSize {
    int width;
    int height;
};

class AnchoredImageTest : public RenderFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    AnchoredImageTest() : RenderFixture(GetParam().width, GetParam().height) {}
};

// The 40 × 30 image covers columns w − 40 to w − 1 and rows 0 to 29. The probes lie just inside
// and just outside those edges, and the same numbers must hold at both window sizes.
TEST_P(AnchoredImageTest, ImageAnchoredBottomRightCoversTheBottomRightPixels) {
    SceneObject& canvas = CreateCanvas();
    SceneObject& corner = Create("Corner", &canvas.GetTransform());
    AddRect(corner, {1, 0}, {1, 0}, {40, 30});
    corner.AddComponent<Image>().color = Color::Green();
    Step();
    const int w = Width();
    EXPECT_TRUE(IsGreen(Pixel(w - 1, 0)));
    EXPECT_TRUE(IsGreen(Pixel(w - 39, 29)));
    EXPECT_FALSE(IsGreen(Pixel(w - 42, 10)));
    EXPECT_FALSE(IsGreen(Pixel(w - 10, 32)));
    EXPECT_EQ(Count(IsGreen), 40 * 30);
}

INSTANTIATE_TEST_SUITE_P(TwoWindowSizes, AnchoredImageTest,
                         ::testing::Values(ScreenSize{160, 120}, ScreenSize{320, 200}));

class UiRenderTest : public RenderFixture {
protected:
    UiRenderTest() { CreateCamera(); }

    // A label in a 100 x 40 rect at the screen centre.
    Text& CreateLabel(const std::string& value) {
        SceneObject& label = Create("Label", &canvas.GetTransform());
        AddRect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40});
        Text& text = label.AddComponent<Text>();
        text.text = value;
        text.fontSize = 16;
        return text;
    }
    // All three channels must be bright, so a pure red outline does not count as ink and white
    // text does.
    static bool IsInk(const Color32& c) { return c.r > 128 && c.g > 128 && c.b > 128; }
    // Ink outside the label's rect (x 30..130, y 40..80 on the 160 x 120 screen).
    int InkOutsideRect() const {
        return Count([](const Color32& c) { return IsInk(c); }) - InkInsideRect();
    }
    int InkInsideRect() const {
        int ink = 0;
        for (int y = 40; y < 80; ++y)
            for (int x = 30; x < 130; ++x)
                ink += IsInk(Pixel(x, y)) ? 1 : 0;
        return ink;
    }

    // Initialised before the constructor body runs, so the canvas exists before the camera is
    // created.
    SceneObject& canvas = CreateCanvas();
};

TEST_F(UiRenderTest, TextInksInsideItsRectOnly) {
    for (const char* value :
         {"Level 12", "A line far too long for its box, so it wraps and the rest is cut off"}) {
        SceneObject& label = CreateLabel(value).GetSceneObject();
        Step();
        EXPECT_GT(InkInsideRect(), 30) << value;
        EXPECT_EQ(InkOutsideRect(), 0) << value;
        // Removed at once, so that the next, longer text is measured on its own.
        Scene().DestroyImmediate(label);
    }
}

TEST_F(UiRenderTest, OutlineDrawsBehindTheTextInItsColour) {
    Text& text = CreateLabel("WWW");
    text.color = Color::White();
    platform::Outline& outline = text.GetSceneObject().AddComponent<platform::Outline>();
    outline.effectColor = Color::Red();
    outline.effectDistance = {2, -2};
    Step();
    // Red pixels show that the outline is drawn, and the ink left inside the rect shows that it
    // does not cover the white text.
    EXPECT_GT(Count(IsRed), 10);
    EXPECT_GT(InkInsideRect(), 30);
}

TEST_F(UiRenderTest, FillAmountDrawsOnlyTheLeftPartOfAnImage) {
    SceneObject& bar = Create("Bar", &canvas.GetTransform());
    AddRect(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 10});
    Image& image = bar.AddComponent<Image>();
    image.color = Color::Green();
    image.SetFillAmount(0.25f);
    Step();
    // The bar spans x 30 to 129, and a quarter of its 100 columns is 25, so columns 30 to 54 are
    // filled: x = 31 is green and x = 60 is not.
    EXPECT_EQ(Count(IsGreen), 25 * 10);
    EXPECT_TRUE(IsGreen(Pixel(31, 60)));
    EXPECT_FALSE(IsGreen(Pixel(60, 60)));
}

// Both squares cover the same pixels, so the centre shows only the one created last.
TEST_F(UiRenderTest, LaterSiblingsDrawInFront) {
    for (const Color& color : {Color::Red(), Color::Green()}) {
        SceneObject& square = Create("Square", &canvas.GetTransform());
        AddRect(square, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20});
        square.AddComponent<Image>().color = color;
    }
    Step();
    EXPECT_TRUE(IsGreen(Centre()));
}

TEST_F(UiRenderTest, UiParticlesDrawTheirBurst) {
    SceneObject& burst = Create("Burst", &canvas.GetTransform());
    AddRect(burst, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    platform::UIParticle& particles = burst.AddComponent<platform::UIParticle>();
    particles.color = Color::Red();
    particles.speed = 20;
    particles.Play();
    Step();
    EXPECT_GT(Count(IsRed), 20);
    // Stop alone has to remove the live particles too, as the next frame may show none.
    particles.Stop();
    Step();
    EXPECT_EQ(Count(IsRed), 0);
}

} // namespace
} // namespace gatecrash::testing

#endif
