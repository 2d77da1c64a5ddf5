/*
 * Connects handlers to the current level's two commit events, tying each to its owner's LifeToken.
 * Without a LevelManager the handler is dropped with a warning, so callers need no check of their
 * own.
 */
#include "road/LevelCommits.h"

#include "flow/LevelManager.h"
#include "platform/core/Log.h"
#include "road/LifeToken.h"

namespace gatecrash {

namespace {
LevelManager* CurrentLevel() {
    LevelManager* level = LevelManager::inst();
    if (!level)
        platform::Log::Warning("LevelCommits: no LevelManager in the scene; a commit handler was dropped");
    return level;
}
} // namespace

void LevelCommits::Subscribe(CommitEvent event, const LifeToken& owner, std::function<void()> handler) {
    LevelManager* level = CurrentLevel();
    if (!level) return;
    auto& target = event == CommitEvent::LevelFinished ? level->OnLevelFinishedEvent
                                                       : level->OnLevelFailedManyTimesEvent;
    // The handler is bound to the owner first, so the event never receives it bare.
    target.Subscribe(owner.Bind(std::move(handler)));
}

void LevelCommits::SubscribeBoth(const LifeToken& owner, const std::function<void()>& handler) {
    Subscribe(CommitEvent::LevelFinished, owner, handler);
    Subscribe(CommitEvent::LevelFailedManyTimes, owner, handler);
}

void LevelCommits::SubscribeSave(CommitEvent event, LifeToken& owner, std::function<void()> save) {
    LevelManager* level = CurrentLevel();
    // The level is tested first, so nothing is marked as subscribed when there is no level to
    // subscribe to. The mark carries both level and event, which lets SubscribeSaveBoth register
    // the same save for each event.
    if (level && owner.MarkSubscribed(level, static_cast<int>(event)))
        Subscribe(event, owner, std::move(save));
}

void LevelCommits::SubscribeSaveBoth(LifeToken& owner, const std::function<void()>& save) {
    SubscribeSave(CommitEvent::LevelFinished, owner, save);
    SubscribeSave(CommitEvent::LevelFailedManyTimes, owner, save);
}

} // namespace gatecrash
