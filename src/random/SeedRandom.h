#pragma once

#include "platform/core/Random.h"
#include "random/StoredRandom.h"

#include <optional>
#include <string>

namespace gatecrash {

// A source that draws on a private generator state, seeded from the level number or from a stored local
// seed: its draws repeat for the same seed and neither disturb nor are disturbed by the engine's global
// generator. It hands out distinct values until the range is used up; then a unique source answers −1 and
// any other source unrestricted draws.
class SeedRandom : public StoredRandom {
public:
    using SeedBase = gatecrash::SeedBase;

    static constexpr const char* SAVE_KEYWORD = "RuRezSeedRandom";
    static constexpr const char* SEED_KEYWORD = "Seed";

    SeedBase seedBase = SeedBase::Level;
    // The seed of this run.
    int seed = 0;
    // The last value handed out.
    int currentIndex = 0;
    // The value handed out at request 0.
    int initialIndex = 0;
    platform::RandomGenerator::State currentState;

    SeedRandom();
    SeedRandom(const std::string& tag, const RandomDetails& randomDetails, SeedBase seedBase,
               bool reCreateIfExists);

    void Initialize(const std::string& tag, const RandomDetails& randomDetails,
                    bool reCreateIfExists) override;
    // A Local source moves and stores its seed; a Level source does nothing.
    void ForceSave(std::optional<int> customCurrentIndex = std::nullopt) override;
    void Clear() override;
    // initialIndex; save has no effect.
    int GetInitialValue(bool save) override;
    // A seeded draw (the first advancing request of a run reseeds), or the last value without advancing.
    int GetValue(bool next) override;

private:
    int GetCurrentLocalSeed() const;
    int _GetIndex(int r);
};

} // namespace gatecrash
