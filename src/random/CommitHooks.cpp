/*
 * Subscribes handlers to the level manager's finished and failed-many-times events and records
 * each subscription so that the destructor can undo it. Each record keeps the manager it was made
 * on, because the current one may be different by then.
 */
#include "random/CommitHooks.h"

#include "flow/LevelManager.h"
#include "platform/core/Log.h"

namespace gatecrash {

namespace {
platform::Event<>& EventOf(LevelManager& manager, bool finished) {
    return finished ? manager.OnLevelFinishedEvent : manager.OnLevelFailedManyTimesEvent;
}
} // namespace

CommitHooks::~CommitHooks() {
    for (Hook& hook : hooks)
        if (LevelManager* manager = hook.manager.Get())
            EventOf(*manager, hook.finished).Unsubscribe(hook.token);
}

void CommitHooks::OnLevelFinished(std::function<void()> handler) {
    Append(true, std::move(handler));
}

void CommitHooks::OnLevelFailedManyTimes(std::function<void()> handler) {
    Append(false, std::move(handler));
}

// Null is refused up front; otherwise a hook whose manager is gone would compare equal to it.
bool CommitHooks::IsBoundTo(const LevelManager* manager) const {
    if (!manager) return false;
    for (const Hook& hook : hooks)
        if (hook.manager.Get() == manager) return true;
    return false;
}

void CommitHooks::Append(bool finished, std::function<void()> handler) {
    LevelManager* manager = LevelManager::inst();
    // Without a manager the handler is dropped, not kept for later, and the warning is given once
    // per object.
    if (!manager) {
        if (!warnedNoManager)
            platform::Log::Warning("Random: no LevelManager in the scene, nothing will commit");
        warnedNoManager = true;
        return;
    }
    // The subscription holds `alive` only weakly, so an event arriving after it is released skips
    // the handler.
    const platform::Event<>::Token token =
        EventOf(*manager, finished)
            .Subscribe([watch = std::weak_ptr<bool>(alive), handler = std::move(handler)] {
                if (watch.lock()) handler();
            });
    hooks.push_back({manager, finished, token});
}

} // namespace gatecrash
