/*
 * Subscribes handlers to the current LevelManager's finished and failed-many-times events and
 * removes them on destruction. Each subscription is recorded with its manager, event and token, so
 * it can be undone even after another manager has become current.
 */
#include "flow/CommitHooks.h"

#include "flow/LevelManager.h"
#include "platform/core/Log.h"

namespace gatecrash {

namespace {
platform::Event<>& EventOf(LevelManager& manager, bool finished) {
    return finished ? manager.OnLevelFinishedEvent : manager.OnLevelFailedManyTimesEvent;
}
} // namespace

// Managers that are already gone are skipped, since there is nothing left to unsubscribe from.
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

void CommitHooks::OnEither(const std::function<void()>& handler) {
    OnLevelFinished(handler);
    OnLevelFailedManyTimes(handler);
}

// Without a manager IsBoundTo is false, so the request reaches Append, which logs the one warning.
void CommitHooks::OnEitherOnce(const std::function<void()>& save) {
    if (!IsBoundTo(LevelManager::inst())) OnEither(save);
}

bool CommitHooks::IsBoundTo(const LevelManager* manager) const {
    if (!manager) return false;
    for (const Hook& hook : hooks)
        if (hook.manager.Get() == manager) return true;
    return false;
}

void CommitHooks::Append(bool finished, std::function<void()> handler) {
    LevelManager* manager = LevelManager::inst();
    if (!manager) {
        if (!warnedNoManager)
            platform::Log::Warning("CommitHooks: no LevelManager in the scene; commit handlers are dropped");
        warnedNoManager = true;
        return;
    }
    const platform::Event<>::Token token =
        EventOf(*manager, finished)
            .Subscribe([watch = std::weak_ptr<bool>(alive), handler = std::move(handler)] {
                // This object holds the only lasting share of alive, so the lock fails once it is
                // destroyed.
                if (watch.lock()) handler();
            });
    hooks.push_back({manager, finished, token});
}

} // namespace gatecrash
