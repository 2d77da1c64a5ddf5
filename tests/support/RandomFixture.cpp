/*
 * Reloads a game scene repeatedly so that random sources can be tested across runs. Each load
 * first destroys the roots remembered from the one before, then builds managers in code or reads a
 * scene file and remembers the new roots. The prefs store is installed once, in the constructor,
 * so what one load saves is there for the next.
 */
#include "support/RandomFixture.h"

#include "flow/GameManager.h"
#include "platform/data/SceneData.h"

#include <algorithm>

namespace gatecrash::testing {

RandomFixture::RandomFixture() {
    platform::Prefs::Install(Engine(), platform::PrefsStore::InMemory());
}

void RandomFixture::Load() {
    Unload();
    Scene().BeginCreationBatch();
    CreateManagers();
    Scene().EndCreationBatch();
}

DynamicRandom& RandomFixture::LoadDynamic(std::vector<RandomObject> objects) {
    Unload();
    Scene().BeginCreationBatch();
    auto& random = CreateManagers().AddComponent<DynamicRandom>(std::move(objects));
    Scene().EndCreationBatch();
    return random;
}

bool RandomFixture::LoadFile(const std::filesystem::path& file) {
    Unload();
    // The previous scene is already gone at this point, so after a failure there are no managers
    // for Level() to return.
    if (!platform::SceneData::LoadFile(file, Scene())) return false;
    // Takes in every root in the scene, including objects the test made itself, so the next load
    // destroys those too.
    roots = Scene().RootObjects();
    return true;
}

void RandomFixture::LoseManyTimes() {
    // Puts the count one short of the limit so that a single failure reaches it: with a limit of 3
    // the count becomes 2 and the next loss is the third.
    Level().loseTimesCount = Level().maxloseTimes - 1;
    Level().OnLevelFailed();
}

void RandomFixture::Finish(LevelOutcome outcome) {
    if (outcome == LevelOutcome::Win) Win();
    if (outcome == LevelOutcome::Lose) Lose();
    if (outcome == LevelOutcome::LoseManyTimes) LoseManyTimes();
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int RandomFixture::LogsContaining(std::string_view text) const {
    const auto& lines = Logs().Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const platform::LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

void RandomFixture::Unload() {
    for (platform::SceneObject* root : roots)
        Scene().DestroyImmediate(*root);
    roots.clear();
}

platform::SceneObject& RandomFixture::CreateManagers() {
    platform::SceneObject& managers = Create("Managers");
    managers.AddComponent<GameManager>();
    managers.AddComponent<LevelManager>();
    // Overwrites the list, so Unload must have run first or the old roots would be forgotten.
    roots = {&managers};
    return managers;
}

RandomChain Chain(RandomChain::RandomType type, RandomChain::UseType use, int iteration) {
    RandomChain chain;
    chain._randomType = type;
    chain.useType = use;
    chain.iteration = iteration;
    return chain;
}

} // namespace gatecrash::testing
