/*
 * Keeps the settings, storage keys and commit handling shared by the stored sources. Bind has to
 * run before Create, because the keys contain the tag.
 */
#include "random/StoredRandom.h"

#include "platform/prefs/Prefs.h"

namespace gatecrash {

using platform::Prefs;

// The flag makes repeated calls, such as one from each commit event, move the position once;
// ForceSave bypasses it.
void StoredRandom::Save() {
    if (isSendSaveRequest) return;
    isSendSaveRequest = true;
    ForceSave();
}

void StoredRandom::SetMinMax(int min, int max) {
    randomDetails.min = min;
    randomDetails.max = max;
}

void StoredRandom::SetUniqueValue(bool value) {
    randomDetails.unique = value;
}

void StoredRandom::SetAutoSaveValue(bool value) {
    randomDetails.autoSave = value;
}

void StoredRandom::SetValues(const RandomDetails& details) {
    randomDetails = details;
}

void StoredRandom::Delete() {
    Prefs::DeleteKey(Key());
    Clear();
}

void StoredRandom::Bind(const std::string& tag, const RandomDetails& details) {
    randomDetails = details;
    tagValue = tag;
    usedValue = {};
}

void StoredRandom::Create(bool reCreateIfExists) {
    const std::string key = Key();
    if (Prefs::HasKey(key)) {
        if (!reCreateIfExists) return;
        Delete();
    }
    Prefs::SetString(key, tagValue);
}

// Keyword "RuRezSeedRandom", "Seed" and tag "Coins" give "RuRezSeedRandomSeedCoins", so sources of
// one kind with equal tags share their stored state.
std::string StoredRandom::Key(std::string_view keyword) const {
    std::string key = saveKeyword;
    key += keyword;
    key += tagValue;
    return key;
}

void StoredRandom::SubscribeSaveIfAutoSave() {
    if (randomDetails.autoSave) saveHooks.OnEitherOnce([this] { Save(); });
}

} // namespace gatecrash
