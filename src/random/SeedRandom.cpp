/*
 * Draws repeatable numbers from a private generator state and remembers the seed between runs when
 * the seed is local. Initialize fixes the seed, GetValue draws and records values, and ForceSave
 * prepares the seed for a later run.
 */
#include "random/SeedRandom.h"

#include "flow/LevelManager.h"
#include "platform/prefs/Prefs.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

using platform::Prefs;

SeedRandom::SeedRandom() : StoredRandom(SAVE_KEYWORD) {}

SeedRandom::SeedRandom(const std::string& tag, const RandomDetails& details, SeedBase base,
                       bool reCreateIfExists)
    : SeedRandom() {
    seedBase = base;
    Initialize(tag, details, reCreateIfExists);
}

void SeedRandom::Initialize(const std::string& tag, const RandomDetails& details, bool reCreateIfExists) {
    Bind(tag, details);
    // Level 1 gives seed 0. A recreation below deletes the stored seed but keeps this one for the run.
    seed = seedBase == SeedBase::Local ? GetCurrentLocalSeed() : LevelManager::Level() - 1;
    Create(reCreateIfExists);
}

int SeedRandom::GetValue(bool next) {
    const int value = next ? _GetIndex(requestIndex) : currentIndex;
    currentIndex = value;
    // Checked before requestIndex moves on, so the draw of request 0 stays the initial value for
    // the rest of the run.
    if (requestIndex == 0) initialIndex = value;
    if (next) ++requestIndex;
    SubscribeSaveIfAutoSave();
    return value;
}

int SeedRandom::GetInitialValue(bool) {
    return initialIndex;
}

void SeedRandom::ForceSave(std::optional<int> customCurrentIndex) {
    if (seedBase != SeedBase::Local) return;
    // Without a custom value seed 4 becomes 5. Draws under way continue from currentState, since
    // only request 0 reseeds.
    seed = customCurrentIndex.value_or(seed + 1);
    Prefs::SetInt(Key(SEED_KEYWORD), seed);
}

// Removes the stored seed only: this run keeps its own, and the next Local Initialize reads 0.
void SeedRandom::Clear() {
    Prefs::DeleteKey(Key(SEED_KEYWORD));
}

int SeedRandom::GetCurrentLocalSeed() const {
    return Prefs::GetInt(Key(SEED_KEYWORD), 0);
}

int SeedRandom::_GetIndex(int r) {
    const int value = MyTools::RandomBySeedExcept(currentState, seed, randomDetails.min, randomDetails.max,
                                                  r == 0, usedValue, !randomDetails.unique, false);
    usedValue.push_back(value);
    return value;
}

} // namespace gatecrash
