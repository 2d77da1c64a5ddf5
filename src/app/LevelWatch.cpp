/*
 * Folds the stream of game events into the result of one level. The object listens from its
 * constructor to its destructor; every event is counted, while the plate, killer and cause keep
 * the latest value seen. The first finish or failure fixes the outcome, its frame and the runner
 * count.
 */
#include "app/LevelWatch.h"

#include "flow/LevelManager.h"
#include "gates/Gate.h"
#include "platform/core/Time.h"
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"
#include "player/RankPlate.h"
#include "player/SimplePlayer.h"

namespace gatecrash {

namespace {
// Cuts one value out of space-separated key=value text: "a=1 rate=x2" with key "rate" gives "x2".
// For the last pair find gives npos, and substr then stops at the end of the text.
std::string Detail(const std::string& details, std::string_view key) {
    const std::string marker = std::string(key) + "=";
    const std::size_t at = details.find(marker);
    if (at == std::string::npos) return "";
    const std::size_t start = at + marker.size();
    return details.substr(start, details.find(' ', start) - start);
}
} // namespace

LevelWatch::LevelWatch() {
    token = platform::GameEvents::OnEvent().Subscribe(
        [this](const platform::GameEvent& event) { OnEvent(event); });
}

LevelWatch::~LevelWatch() {
    platform::GameEvents::OnEvent().Unsubscribe(token);
}

void LevelWatch::OnEvent(const platform::GameEvent& event) {
    ++counts[std::string(event.kind)];
    if (event.kind == PLATE_REACHED.name) plate = Detail(event.details, "rate");
    // What a loss is put down to: what took the last runner (a hammer and a negative gate are reported just
    // before the runners they kill).
    const std::uint64_t now = platform::Time::FrameCount();
    if (event.kind == HAMMER_KILL.name || event.kind == GATE_NEGATIVE.name) {
        killer = std::string(event.kind);
        killerFrame = now;
    }
    // The killer is not cleared, so the frame comparison is what keeps an earlier hammer or gate
    // from being blamed for a runner lost later.
    if (event.kind == RUNNER_KILLED.name) cause = killerFrame == now ? killer : "obstacle";
    if (Finished() || (event.kind != LEVEL_FINISHED.name && event.kind != LEVEL_FAILED.name)) return;
    finishFrame = now;
    won = event.kind == LEVEL_FINISHED.name;
    if (const PlayersManager* crowd = PlayersManager::inst(); crowd && crowd->playerEngine)
        runners = static_cast<int>(crowd->playerEngine->players.size());
}

} // namespace gatecrash
