/*
 * Keeps the one event channel and the list of declared kinds, each in a function-local static, so
 * GameEventKind constants built during static initialisation can register whatever order the
 * translation units start in.
 */
#include "platform/core/GameEvents.h"

#include <algorithm>

namespace gatecrash::platform {

namespace {
std::vector<std::string_view>& Declared() {
    static std::vector<std::string_view> kinds;
    return kinds;
}
} // namespace

Event<const GameEvent&>& GameEvents::OnEvent() {
    static Event<const GameEvent&> event;
    return event;
}

void GameEvents::Raise(std::string_view kind, std::string details) {
    OnEvent().Invoke(GameEvent{kind, std::move(details)});
}

void GameEvents::Declare(std::string_view kind) {
    std::vector<std::string_view>& kinds = Declared();
    // Skips a name already listed; views are stored without copying the text, which must outlive
    // the list.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
}

std::vector<std::string_view> GameEvents::Kinds() {
    std::vector<std::string_view> kinds = Declared();
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

bool GameEvents::IsKnown(std::string_view kind) {
    const std::vector<std::string_view>& kinds = Declared();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace gatecrash::platform
