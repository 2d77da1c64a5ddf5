#pragma once

#include <functional>

namespace gatecrash {

class LifeToken;

// The two level events at which stored road positions move: a won level, and `maxloseTimes` losses in a row.
enum class CommitEvent { LevelFinished = 0, LevelFailedManyTimes = 1 };

class LevelCommits {
public:
    // Appends the handler to the current LevelManager's event, bound to the owner's life. Without a
    // LevelManager nothing can commit: a warning is logged and the handler dropped.
    static void Subscribe(CommitEvent event, const LifeToken& owner, std::function<void()> handler);
    // Both events, finished first.
    static void SubscribeBoth(const LifeToken& owner, const std::function<void()>& handler);
    // For a record's Save, which acts once per run anyway: asked for on every request, it is appended only
    // the first time per event, so long roads do not pile up handlers that would do nothing.
    static void SubscribeSave(CommitEvent event, LifeToken& owner, std::function<void()> save);
    static void SubscribeSaveBoth(LifeToken& owner, const std::function<void()>& save);
};

} // namespace gatecrash
