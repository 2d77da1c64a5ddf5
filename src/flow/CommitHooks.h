#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace gatecrash {

class LevelManager;

// Handlers on the current LevelManager's commit events (a won level; maxloseTimes losses in a row) that end
// with their owner: destroying the hooks removes the handlers, and a handler never runs once its hooks are
// gone, not even from a raise already under way. A copy starts empty, because the handlers were bound to the
// original's address (a record moved within a rebuilt list); an assigned-to object keeps its own. Without a
// LevelManager nothing can commit: a warning is logged once and the handlers are dropped.
class CommitHooks {
public:
    CommitHooks() = default;
    CommitHooks(const CommitHooks&) {}
    CommitHooks& operator=(const CommitHooks&) { return *this; }
    ~CommitHooks();

    void OnLevelFinished(std::function<void()> handler);
    void OnLevelFailedManyTimes(std::function<void()> handler);
    // Both events, finished first.
    void OnEither(const std::function<void()>& handler);
    // For a Save that acts once per run anyway: asked for on every request, it is appended to both events
    // only the first time per LevelManager, so long roads do not pile up handlers that would do nothing.
    void OnEitherOnce(const std::function<void()>& save);

private:
    struct Hook {
        platform::Ref<LevelManager> manager;
        bool finished;
        platform::Event<>::Token token;
    };

    void Append(bool finished, std::function<void()> handler);
    // True when handlers are already appended to the events of this (live) LevelManager.
    bool IsBoundTo(const LevelManager* manager) const;

    std::vector<Hook> hooks;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool warnedNoManager = false;
};

} // namespace gatecrash
