/*
 * Builds the engine and installs its modules as services on it, then hands out the engine and its
 * scene manager. The constructor does all the wiring from one Options value, and whatever is
 * reached later is looked up on that engine.
 */
#include "platform/runtime/GameRuntime.h"

#include "platform/assets/AssetBundles.h"
#include "platform/assets/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"
#include "platform/device/RatePopup.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/device/RecordingRatePopup.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "platform/tween/TweenEngine.h"

namespace gatecrash::platform {

GameRuntime::GameRuntime(Options options) : engine(std::make_unique<Engine>()) {
    ContentRoot::Set(options.contentRoot);
    engine->GetRandom().InitState(options.seed);
    // Only the chosen store is made, so in-memory prefs never open the prefs file, and starting
    // values given in the options are ignored when the file is used.
    Prefs::Install(*engine, options.inMemoryPrefs ? PrefsStore::InMemory(std::move(options.prefs))
                                                  : PrefsStore::OpenFile(Application::PrefsFile()));
    PhysicsWorld::Install(*engine);
    InputSystem::Install(*engine).SetBackend(std::move(options.input));
    TweenEngine::Install(*engine);
    Haptics::Install(*engine, std::make_unique<RecordingHaptics>());
    RatePopup::Install(*engine, std::make_unique<RecordingRatePopup>());
    AssetBundles::Install(*engine, options.contentRoot);
    SceneManager::Install(*engine, options.contentRoot);
}

// Defined here because the header only forward-declares Engine, and unique_ptr needs the complete
// type to delete it.
GameRuntime::~GameRuntime() = default;

SceneManager& GameRuntime::Scenes() {
    return engine->Service<SceneManager>();
}

} // namespace gatecrash::platform
