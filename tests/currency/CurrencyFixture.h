#pragma once

#include "currency/CurrencyManager.h"
#include "platform/camera/Camera.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DataFixture.h"
#include "support/TempFolder.h"
#include "toolkit/ObjectPooler.h"

#include <string>
#include <utility>
#include <vector>

namespace gatecrash::testing {

// A HUD for the three currencies on a file-backed prefs store: a canvas with one panel, icon and two labels
// per currency (Canvas/HUD/<type>Panel/<type>Icon), a main camera published as CameraManager._camera, and an
// object pooler whose "CurrencyUIEffect" pool holds two markers (a rectangle whose first child is a label).
class CurrencyFixture : public DataFixture {
protected:
    struct Hud {
        platform::Image* icon = nullptr;
        std::vector<platform::Text*> labels;
    };

    CurrencyFixture();

    // A manager of type T for `type`'s HUD, created (and started) as scene data would make it.
    template <class T> T& MakeManager(CurrencyType type) {
        platform::SceneObject& object = Create(std::string(CurrencyName(type)) + "Manager");
        Scene().BeginCreationBatch();
        T& manager = object.AddComponent<T>();
        manager.currencyType = type;
        manager.img = hud[static_cast<int>(type)].icon;
        for (platform::Text* label : hud[static_cast<int>(type)].labels)
            manager.countText.emplace_back(label);
        Scene().EndCreationBatch();
        Step();
        return manager;
    }

    Hud& HudOf(CurrencyType type) { return hud[static_cast<int>(type)]; }
    platform::Text& Label(CurrencyType type) { return *HudOf(type).labels.front(); }
    // Both labels of the currency, which always agree.
    std::vector<std::string> Labels(CurrencyType type);
    // Runs `seconds` in 1 ms frames and writes down every new text of the currency's first label with the
    // time (since the call) at which it appeared.
    std::vector<std::pair<float, std::string>> Watch(CurrencyType type, float seconds);
    // The markers of the pool, in pool order.
    std::vector<platform::SceneObject*> Markers();
    platform::RecordingHaptics& Haptics() { return *haptics; }

    static constexpr float MS = 0.001f;
    TempFolder data;
    std::filesystem::path prefsFile = data / "prefs.db";
    platform::Camera* camera = nullptr;
    platform::SceneObject* canvas = nullptr;
    ObjectPooler* pooler = nullptr;

private:
    Hud hud[3];
    platform::RecordingHaptics* haptics = nullptr;
};

} // namespace gatecrash::testing
