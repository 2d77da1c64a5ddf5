/*
 * Finds the store among the current engine's services; the in-memory fallback also goes through
 * Install, so it gets the same commit hook.
 */
#include "platform/prefs/Prefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gatecrash::platform {

PrefsStore& Prefs::Install(Engine& engine, std::unique_ptr<PrefsStore> store) {
    PrefsStore& installed = engine.AddService(std::move(store));
    // The hook keeps a reference, so the store must live as long as the hook can run.
    engine.AddHook(FramePhase::Commit, [&installed] { installed.CommitPending(); });
    return installed;
}

PrefsStore& Prefs::Store() {
    Engine& engine = Engine::Current();
    if (PrefsStore* store = engine.TryService<PrefsStore>()) return *store;
    Log::Debug("No prefs store installed; using one in memory");
    return Install(engine, PrefsStore::InMemory());
}

} // namespace gatecrash::platform
