#pragma once

#include "flow/LevelManager.h"
#include "platform/prefs/Prefs.h"
#include "random/DynamicRandom.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::testing {

// Loads of a game scene for the random library, on an in-memory prefs store. Each load replaces the
// previous load's objects, so sources and random objects made for one load are rebuilt for the next, and
// the level events of the current LevelManager commit (or, for a plain loss, do not).
// How a run of the game scene ends.
enum class LevelOutcome { Win, Lose, LoseManyTimes };

class RandomFixture : public EngineFixture {
protected:
    RandomFixture();

    // A GameManager and a LevelManager, created in that order.
    void Load();
    // The same, then a DynamicRandom with these objects.
    DynamicRandom& LoadDynamic(std::vector<RandomObject> objects);
    // A scene file; answers false when it did not load.
    bool LoadFile(const std::filesystem::path& file);

    LevelManager& Level() { return *LevelManager::inst(); }
    platform::PrefsStore& Store() { return platform::Prefs::Store(); }

    void Win() { Level().OnLevelFinished(); }
    // A loss that is not the maxloseTimes-th in a row: nothing commits.
    void Lose() { Level().OnLevelFailed(); }
    // The maxloseTimes-th loss in a row: commits.
    void LoseManyTimes();

    void Finish(LevelOutcome outcome);

    // Log lines so far that contain the text.
    int LogsContaining(std::string_view text) const;

private:
    void Unload();
    platform::SceneObject& CreateManagers();

    std::vector<platform::SceneObject*> roots;
};

// A chain as scene data would configure it.
RandomChain Chain(RandomChain::RandomType type, RandomChain::UseType use = RandomChain::UseType::Normal,
                  int iteration = 0);

} // namespace gatecrash::testing
