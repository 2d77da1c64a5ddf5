/*
 * Runs the shipped game in process, frame by frame, against a private data folder. The constructor
 * redirects the data folder, MakeRuntime starts the game, and the remaining methods need that
 * runtime to exist.
 */
#include "support/ShippedGameFixture.h"

#include "platform/core/Core.h"
#include "platform/input/ScriptedInput.h"
#include "platform/system/Application.h"

namespace gatecrash::testing {

ShippedGameFixture::ShippedGameFixture(const std::string& folderPrefix) : data(folderPrefix) {
    platform::Application::SetDataFolderOverride(data.Path());
}

ShippedGameFixture::~ShippedGameFixture() {
    // The runtime is destroyed while the folder override still holds and the folder still exists.
    runtime.reset();
    platform::Application::ResetForTests();
}

void ShippedGameFixture::MakeRuntime(const char* script, bool inMemoryPrefs) {
    runtime = std::make_unique<platform::GameRuntime>(platform::GameRuntime::Options{
        content, inMemoryPrefs, 7, platform::ScriptedInput::Parse(script), false, nullptr});
}

void ShippedGameFixture::Frame() {
    runtime->GetEngine().Frame(FRAME);
}

void ShippedGameFixture::RunUntil(float seconds) {
    // The limit is a point on the engine's clock, not a duration: RunUntil(1) after RunUntil(2)
    // runs no frame.
    while (runtime->GetEngine().GetTime().unscaledTime < seconds)
        Frame();
}

bool ShippedGameFixture::Active(const char* path) const {
    const platform::SceneObject* object = runtime->GetEngine().GetScene().Find(path);
    return object && object->ActiveInHierarchy();
}

} // namespace gatecrash::testing
