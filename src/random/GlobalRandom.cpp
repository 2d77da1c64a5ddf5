/*
 * Implements a random source that can be constructed and deleted, while its other operations throw
 * through one shared helper.
 */
#include "random/GlobalRandom.h"

#include "platform/core/Errors.h"
#include "platform/prefs/Prefs.h"

namespace gatecrash {

namespace {
// [[noreturn]] tells the compiler that control does not come back, which is why the int methods
// below need no return statement.
[[noreturn]] void Unsupported(const char* operation) {
    throw platform::NotImplemented(std::string("GlobalRandom.") + operation + " is not implemented");
}
} // namespace

// The unnamed flag is ignored, and the prefs store is not touched here.
GlobalRandom::GlobalRandom(const std::string& tag, const RandomDetails& details, bool) {
    randomDetails = details;
    tagValue = tag;
}

void GlobalRandom::Initialize(const std::string&, const RandomDetails&, bool) {
    Unsupported("Initialize");
}

void GlobalRandom::Save() {
    Unsupported("Save");
}

void GlobalRandom::ForceSave(std::optional<int>) {
    Unsupported("ForceSave");
}

void GlobalRandom::Clear() {
    Unsupported("Clear");
}

int GlobalRandom::GetInitialValue(bool) {
    Unsupported("GetInitialValue");
}

int GlobalRandom::GetValue(bool) {
    Unsupported("GetValue");
}

void GlobalRandom::SetMinMax(int, int) {
    Unsupported("SetMinMax");
}

void GlobalRandom::SetUniqueValue(bool) {
    Unsupported("SetUniqueValue");
}

void GlobalRandom::SetAutoSaveValue(bool) {
    Unsupported("SetAutoSaveValue");
}

void GlobalRandom::SetValues(const RandomDetails&) {
    Unsupported("SetValues");
}

// Needs just the tag, so it works although Initialize throws. It removes the single key made of
// keyword and tag.
void GlobalRandom::Delete() {
    platform::Prefs::DeleteKey(SAVE_KEYWORD + tag());
}

} // namespace gatecrash
