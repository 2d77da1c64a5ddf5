#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {
class Slider;
class Text;
} // namespace gatecrash::platform

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind LEVEL_FINISHED{"level-finished"};
inline const platform::GameEventKind LEVEL_FAILED{"level-failed"};
inline const platform::GameEventKind LEVEL_FAILED_MANY_TIMES{"level-failed-many-times"};

// One per game scene: owns the level number and its persistence, counts wins and consecutive losses, and
// turns the first finish or fail report of a scene load into the level events and the game finish callback.
class LevelManager : public platform::Component {
public:
    static constexpr const char* LEVEL_KEY = "Level";
    static constexpr const char* PLAY_TIMES_KEY = "playTimesCount";
    static constexpr const char* LOSE_TIMES_KEY = "loseTimesCount";
    static constexpr int PLAY_TIMES_CYCLE = 4;

    static LevelManager* inst() { return instance.Get(); }
    static int Level() { return level; }

    static int level;
    static int playTimesCount;

    platform::Event<> OnLevelFinishedEvent;
    platform::Event<> OnLevelFailedEvent;
    platform::Event<> OnLevelFailedManyTimesEvent;

    bool gameOver = false;
    platform::Ref<platform::Text> levelText;
    float progressRate = 0;
    platform::Ref<platform::Slider> progressBar;
    platform::Ref<platform::Text> progressText;
    int requiredPlayerNumber = 0;
    int loseTimesCount = 0;
    int maxloseTimes = 3;

    void OnLevelFinished();
    void OnLevelFailed();
    void UpdateProgress() {}

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

private:
    void Save();
    void Load();
    static void RaiseGameFinished(bool isLevelCompleted);

    static platform::Ref<LevelManager> instance;
    bool isLevelEventsLocked = false;
};

} // namespace gatecrash
