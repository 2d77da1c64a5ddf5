/*
 * Keeps the level number, the cycle of wins and the run of losses in Prefs and turns level reports
 * into events. OnCreate reads the stored values before it shows the level; the first finish or
 * fail report then updates the counters, raises the level's own event and last of all the
 * GameManager's finish event. Both reports share one lock that is not released here, so later ones
 * change nothing.
 */
#include "flow/LevelManager.h"

#include "flow/GameManager.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gatecrash {

using platform::Prefs;

int LevelManager::level = 1;
int LevelManager::playTimesCount = 0;
platform::Ref<LevelManager> LevelManager::instance;

namespace {
const auto registration = platform::ComponentRegistration<LevelManager>("LevelManager")
                              .Method("OnLevelFinished", &LevelManager::OnLevelFinished)
                              .Method("OnLevelFailed", &LevelManager::OnLevelFailed)
                              .Method("UpdateProgress", &LevelManager::UpdateProgress);
} // namespace

void LevelManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "gameOver", gameOver);
    Field(v, "levelText", levelText);
    Field(v, "progressRate", progressRate);
    Field(v, "progressBar", progressBar);
    Field(v, "progressText", progressText);
    Field(v, "requiredPlayerNumber", requiredPlayerNumber);
    Field(v, "loseTimesCount", loseTimesCount);
    Field(v, "maxloseTimes", maxloseTimes);
}

void LevelManager::OnCreate() {
    instance = this;
    playTimesCount = Prefs::GetInt(PLAY_TIMES_KEY, 0);
    loseTimesCount = Prefs::GetInt(LOSE_TIMES_KEY, 0);
    Load();
    if (levelText) levelText->text = "LEVEL " + std::to_string(level);
}

void LevelManager::OnLevelFinished() {
    if (isLevelEventsLocked) return;
    // A stored number at the top of int's range stays there instead of wrapping to a negative level.
    level = platform::Mathf::SaturatingAdd(level, 1);
    Save();
    playTimesCount = platform::Mathf::SaturatingAdd(playTimesCount, 1);
    // With a cycle of 4 the count goes 1, 2, 3 over the first three wins and back to 0 on the
    // fourth.
    if (playTimesCount >= PLAY_TIMES_CYCLE) playTimesCount = 0;
    loseTimesCount = 0;
    Prefs::SetInt(PLAY_TIMES_KEY, playTimesCount);
    Prefs::SetInt(LOSE_TIMES_KEY, loseTimesCount);
    gameOver = true;
    // Locked before the events go out, so a handler that reports a finish or a failure again is
    // ignored.
    isLevelEventsLocked = true;
    // The level has already moved on: winning level 3 sends "level=4".
    LEVEL_FINISHED("level=" + std::to_string(level));
    OnLevelFinishedEvent.Invoke();
    RaiseGameFinished(true);
}

void LevelManager::OnLevelFailed() {
    if (isLevelEventsLocked) return;
    gameOver = true;
    loseTimesCount = platform::Mathf::SaturatingAdd(loseTimesCount, 1);
    isLevelEventsLocked = true;
    LEVEL_FAILED("losses=" + std::to_string(loseTimesCount));
    OnLevelFailedEvent.Invoke();
    // With maxloseTimes at 3, the third loss in a row sends "losses=3" and is then reset, so
    // handlers of the many-times event read 0. The level number is untouched by a loss.
    if (loseTimesCount >= maxloseTimes) {
        loseTimesCount = 0;
        LEVEL_FAILED_MANY_TIMES();
        OnLevelFailedManyTimesEvent.Invoke();
    }
    // Handlers may have changed the count; the value stored is the one left after them.
    Prefs::SetInt(LOSE_TIMES_KEY, loseTimesCount);
    RaiseGameFinished(false);
}

void LevelManager::Save() {
    Prefs::SetInt(LEVEL_KEY, level);
}

void LevelManager::Load() {
    // A player with nothing stored starts at level 1.
    level = Prefs::GetInt(LEVEL_KEY, 1);
}

void LevelManager::RaiseGameFinished(bool isLevelCompleted) {
    if (GameManager* game = GameManager::inst())
        game->OnGameFinishedEvent.Invoke(isLevelCompleted);
    else
        platform::Log::Error("LevelManager: no GameManager in the scene; game finish not raised");
}

} // namespace gatecrash
