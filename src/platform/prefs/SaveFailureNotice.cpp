/*
 * Mirrors the store's failure text in a small object tree: a canvas root, a coloured band under it
 * and a text line under the band. Refresh runs in the commit phase of the frame; while there is a
 * failure, Show builds the tree if it is absent and then sets the text. Once the failure is gone,
 * Refresh destroys the root. Nothing here resets notice or label, so both Refs have to read as
 * empty after that.
 */
#include "platform/prefs/SaveFailureNotice.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <limits>
#include <memory>

namespace gatecrash::platform {
namespace {

constexpr int FONT_SIZE = 26;
const Vector2 REFERENCE_RESOLUTION{720.0f, 1280.0f};

// Hangs a rectangle from the top of its parent: anchored between the two points, sized and moved as given.
void HangFromTop(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                 Vector2 offset) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    // With the pivot at the top centre, the offset places the top edge and the height extends
    // downwards.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(offset);
}

} // namespace

SaveFailureNotice& SaveFailureNotice::Install(Engine& engine, PrefsStore& store) {
    SaveFailureNotice& notice = engine.AddService(std::make_unique<SaveFailureNotice>(engine, store));
    // The lambda holds a reference, so the service must live as long as the engine runs this hook.
    engine.AddHook(FramePhase::Commit, [&notice] { notice.Refresh(); });
    return notice;
}

std::string SaveFailureNotice::Shown() const {
    return label ? label->text : std::string();
}

void SaveFailureNotice::Refresh() {
    const std::string& failure = store.SaveFailure();
    if (!failure.empty()) {
        Show(PREFIX + failure);
    } else if (notice) {
        engine.GetScene().DestroyImmediate(*notice);
    }
}

void SaveFailureNotice::Show(const std::string& text) {
    if (!notice) {
        SceneObject& root = engine.GetScene().CreateObject("SaveFailureNotice");
        root.MarkSurvivesLoad();
        auto& canvas = root.AddComponent<Canvas>();
        // No canvas can have a higher order; at most another one can tie with it.
        canvas.sortingOrder = std::numeric_limits<int>::max();
        canvas.referenceResolution = REFERENCE_RESOLUTION;
        canvas.matchWidthOrHeight = 0.5f;
        SceneObject& band = engine.GetScene().CreateObject("Band", &root.GetTransform());
        // A band across the top, below the HUD and inset from the screen's edges, and the text inside it.
        HangFromTop(band, {0.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, 90.0f}, {0.0f, -150.0f});
        auto& background = band.AddComponent<Image>();
        background.color = Color(0.55f, 0.05f, 0.05f, 0.9f);
        // Keeps the band from catching touches meant for what lies under it.
        background.raycastTarget = false;
        SceneObject& line = engine.GetScene().CreateObject("Text", &band.GetTransform());
        // Here the y anchors span the band too: 90 - 16 leaves 74, and the offset of -8 splits the
        // rest evenly above and below.
        HangFromTop(line, {0.0f, 0.0f}, {1.0f, 1.0f}, {-24.0f, -16.0f}, {0.0f, -8.0f});
        auto& created = line.AddComponent<Text>();
        created.fontSize = FONT_SIZE;
        created.alignment = TextAlignment::MiddleCenter;
        created.raycastTarget = false;
        notice = &root;
        label = &created;
    }
    label->SetText(text);
}

} // namespace gatecrash::platform
