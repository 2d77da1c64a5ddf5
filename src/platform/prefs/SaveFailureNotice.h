#pragma once

#include "platform/core/Ref.h"

#include <string>

namespace gatecrash::platform {

class Engine;
class PrefsStore;
class SceneObject;
class Text;

// Shows "Progress is not being saved: <reason>" across the top of the screen, over every canvas, from the end
// of the frame whose commit failed until the end of the frame whose commit succeeds. The notice is its own
// canvas, made by the engine and kept across scene loads, so no scene has to provide it.
class SaveFailureNotice {
public:
    static constexpr const char* PREFIX = "Progress is not being saved: ";

    // Checks the store after each frame's commit; installed after the store.
    static SaveFailureNotice& Install(Engine& engine, PrefsStore& store);
    SaveFailureNotice(Engine& engine, PrefsStore& store) : engine(engine), store(store) {}
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    // The text on screen; empty while no notice is shown.
    std::string Shown() const;

private:
    void Refresh();
    void Show(const std::string& text);

    Engine& engine;
    PrefsStore& store;
    Ref<SceneObject> notice;
    Ref<Text> label;
};

} // namespace gatecrash::platform
