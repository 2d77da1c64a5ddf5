/*
 * Builds the world that the currency tests share: saved values in a temporary file, recorded
 * haptics, a marker pool, a camera and a HUD. The constructor sets up the services and bundle
 * content first, then loads the pooler from scene text and creates the scene objects in code. The
 * helpers afterwards read label texts and pool markers, and Watch steps the engine frame by frame
 * to turn label changes into a timeline.
 */
#include "CurrencyFixture.h"

#include "flow/CameraManager.h"
#include "platform/camera/Camera.h"
#include "platform/device/Haptics.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"

#include <stdexcept>

namespace gatecrash::testing {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

namespace {

// Both anchors get the same point, so the rectangle does not stretch with its parent and the size
// delta is its actual size.
RectTransform& AddRect(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

constexpr const char* MARKER = R"({ "objects": [ { "name": "Marker",
    "components": [ { "type": "RectTransform", "sizeDelta": [120, 50] } ],
    "children": [ { "name": "label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] })";

constexpr const char* POOLER = R"({ "objects": [ { "name": "Pooler", "components": [ { "type": "ObjectPooler",
    "pools": [ { "tag": "CurrencyUIEffect", "template": { "bundle": "ui", "asset": "Marker" }, "size": 2 } ] } ] } ] })";

} // namespace

CurrencyFixture::CurrencyFixture() {
    platform::Prefs::Install(Engine(), platform::PrefsStore::OpenFile(prefsFile));
    // The engine takes ownership of the recorder; the raw pointer is kept so that tests can read
    // what was played.
    haptics = static_cast<platform::RecordingHaptics*>(
        &platform::Haptics::Install(Engine(), std::make_unique<platform::RecordingHaptics>()));
    InstallBundles();
    // The marker asset has to exist before the pooler is loaded, because the pool's template
    // refers to it.
    WriteContent("bundles/ui/Marker.json", MARKER);
    const auto roots = LoadSceneText(POOLER);
    // An exception is used because gtest's ASSERT macros cannot be used in a constructor, and the
    // next line needs a root object.
    if (roots.empty()) throw std::runtime_error("pooler scene data did not load");
    pooler = roots.front()->GetComponent<ObjectPooler>();

    SceneObject& eye = Create("MainCamera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 5, -10});
    camera = &eye.AddComponent<platform::Camera>();
    CameraManager::_camera = camera;

    SceneObject& canvasObject = Create("Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    canvas = &canvasObject;
    SceneObject& hudObject = Create("HUD", &canvasObject.GetTransform());
    // Spreading the anchors from corner to corner with a zero size delta makes the HUD fill the
    // canvas.
    AddRect(hudObject, {0, 0}, {0, 0}, {0, 0}).SetAnchorMax({1, 1});
    for (int type = 0; type < 3; ++type) {
        const std::string name = CurrencyName(static_cast<CurrencyType>(type));
        SceneObject& panel = Create(name + "Panel", &hudObject.GetTransform());
        // Panels hang from the top right corner at -60, -140 and -220. At 70 high they leave a gap
        // of 10, so the three icons have clearly different positions.
        AddRect(panel, {1, 1}, {-150, -60.0f - 80.0f * type}, {240, 70});
        SceneObject& icon = Create(name + "Icon", &panel.GetTransform());
        AddRect(icon, {0, 0.5f}, {40, 0}, {60, 60});
        hud[type].icon = &icon.AddComponent<platform::Image>();
        for (int i = 0; i < 2; ++i) {
            SceneObject& label = Create(name + "Label" + std::to_string(i), &panel.GetTransform());
            AddRect(label, {1, 0.5f}, {-60, 0}, {120, 60});
            hud[type].labels.push_back(&label.AddComponent<platform::Text>());
        }
    }
    Step();
}

std::vector<std::string> CurrencyFixture::Labels(CurrencyType type) {
    std::vector<std::string> texts;
    for (platform::Text* label : HudOf(type).labels)
        texts.push_back(label->text);
    return texts;
}

std::vector<std::pair<float, std::string>> CurrencyFixture::Watch(CurrencyType type, float seconds) {
    std::vector<std::pair<float, std::string>> seen;
    std::string last = Label(type).text;
    // Adding a half rounds to the nearest frame: 0.02 / 0.001 may come out just under 20 in
    // floating point, and the cast would cut it to 19.
    const int frames = static_cast<int>(seconds / MS + 0.5f);
    for (int frame = 1; frame <= frames; ++frame) {
        Step(1, MS);
        // A text counts as new when it differs from the one a frame earlier, so two changes within
        // one frame show up as one entry.
        if (Label(type).text == last) continue;
        last = Label(type).text;
        seen.emplace_back(static_cast<float>(frame) * MS, last);
    }
    return seen;
}

std::vector<SceneObject*> CurrencyFixture::Markers() {
    std::vector<SceneObject*> markers;
    // Works on a copy, because walking the queue means popping it and the pool must keep its
    // markers.
    ObjectPooler::ObjectQueue queue = pooler->poolDictionary.at("CurrencyUIEffect");
    for (; !queue.empty(); queue.pop())
        markers.push_back(queue.front().Get());
    return markers;
}

} // namespace gatecrash::testing
