/*
 * Hands out indices from a tagged range and keeps both the range and the position in Prefs.
 * GetValue reloads the stored position before the first request, then _GetIndex steps from it by
 * indexSpace per request and Reduce folds the result into the range, checking usedValue for
 * repeats. Asking for a value does not move the stored position: that happens in ForceSave,
 * reached directly or through Save, which autoSave ties to the life member's events.
 */
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "road/FixedSelectionManager.h"
#include "toolkit/StoredCursor.h"

#include <algorithm>

namespace gatecrash {

using platform::Prefs;
using SelectionClass = FixedSelectionManager::SelectionClass;

namespace {
constexpr const char* SELECTOR_KEYWORD = "Selector";
constexpr const char* CURRENT_INDEX_KEY = "currentSelectionIndex";
constexpr const char* INDEX_SPACE_KEY = "selectionIndexSpace";
// Needs an entry for each key Define writes, or Delete would leave part of a definition behind.
const char* const DEFINITION_SUFFIXES[] = {"", "min", "max", "unique", "autoSave"};

// Tag "Road" with suffix "min" gives "SelectorRoadmin". Position keys are built the other way
// round, with the tag in front.
std::string SelectorKey(const std::string& classTag, const char* suffix = "") {
    return SELECTOR_KEYWORD + classTag + suffix;
}
} // namespace

void SelectionClass::Reflect(platform::FieldVisitor& v) {
    Field(v, "tag", tag);
    Field(v, "unique", unique);
    Field(v, "min", min);
    Field(v, "max", max);
    Field(v, "autoSave", autoSave);
    Field(v, "currentIndex", currentIndex);
    Field(v, "indexSpace", indexSpace);
    Field(v, "requestIndex", requestIndex);
    Field(v, "isSendSaveRequest", isSendSaveRequest);
    Field(v, "usedValue", usedValue);
}

// A stored definition wins over the arguments: if the tag is known and reCreateIfExists is false,
// the passed range and flags are ignored and the stored ones are loaded.
std::shared_ptr<SelectionClass> SelectionClass::Create(const std::string& classTag, int min, int max,
                                                       bool unique, bool autoSave, bool reCreateIfExists) {
    if (!Prefs::HasKey(SelectorKey(classTag)) || reCreateIfExists)
        return _Create(nullptr, classTag, min, max, unique, autoSave);
    return GetSelector(classTag);
}

std::shared_ptr<SelectionClass> SelectionClass::_Create(std::shared_ptr<SelectionClass> selector,
                                                        const std::string& classTag, int min, int max,
                                                        bool unique, bool autoSave) {
    if (!selector) selector = std::make_shared<SelectionClass>();
    selector->Define(classTag, min, max, unique, autoSave);
    return selector;
}

void SelectionClass::Define(const std::string& classTag, int newMin, int newMax, bool newUnique,
                            bool newAutoSave) {
    tag = classTag;
    min = newMin;
    max = newMax;
    unique = newUnique;
    autoSave = newAutoSave;
    // Create and GetSelector test for this key to decide whether the tag is defined.
    Prefs::SetString(SelectorKey(tag), tag);
    Prefs::SetInt(DefinitionKey("min"), min);
    Prefs::SetInt(DefinitionKey("max"), max);
    Prefs::SetInt(DefinitionKey("unique"), unique ? 1 : 0);
    Prefs::SetInt(DefinitionKey("autoSave"), autoSave ? 1 : 0);
}

// Loads the definition alone; the position follows on the first GetValue or GetInitialValue,
// because requestIndex is still 0. An unknown tag gives null, which callers must check.
std::shared_ptr<SelectionClass> SelectionClass::GetSelector(const std::string& classTag) {
    if (!Prefs::HasKey(SelectorKey(classTag))) return nullptr;
    auto space = std::make_shared<SelectionClass>();
    space->tag = classTag;
    space->min = Prefs::GetInt(SelectorKey(classTag, "min"), 0);
    space->max = Prefs::GetInt(SelectorKey(classTag, "max"), 0);
    space->unique = Prefs::GetInt(SelectorKey(classTag, "unique"), 0) == 1;
    space->autoSave = Prefs::GetInt(SelectorKey(classTag, "autoSave"), 0) == 1;
    return space;
}

// Removes the definition and the position from Prefs. Selectors already created keep their fields
// and can write the keys again.
void SelectionClass::Delete(const std::string& classTag) {
    for (const char* suffix : DEFINITION_SUFFIXES)
        Prefs::DeleteKey(SelectorKey(classTag, suffix));
    Prefs::DeleteKey(classTag + INDEX_SPACE_KEY);
    Prefs::DeleteKey(classTag + CURRENT_INDEX_KEY);
}

SelectionClass& SelectionClass::SetValues(const std::string& classTag, int newMin, int newMax, bool newUnique,
                                          bool newAutoSave) {
    Define(classTag, newMin, newMax, newUnique, newAutoSave);
    return *this;
}

// With next, answers the current request number and moves on to the following one. Without it,
// goes back to the number before, or to 0 if nothing was requested yet, and leaves the counter
// alone.
int SelectionClass::GetValue(bool next) {
    // Done before the first request only, so a stride grown by UpgradeIndexSpace is not replaced
    // by the stored one in the middle of a run.
    if (requestIndex == 0) ReloadPosition();
    int value = 0;
    if (next) {
        value = _GetIndex(requestIndex);
        ++requestIndex;
    } else {
        value = _GetIndex(requestIndex > 0 ? requestIndex - 1 : 0);
    }
    if (autoSave) SubscribeSave();
    return value;
}

int SelectionClass::GetInitialValue(bool save) {
    if (requestIndex == 0) ReloadPosition();
    if (save && autoSave) SubscribeSave();
    return currentIndex;
}

int SelectionClass::_GetIndex(int r) {
    // Once there have been as many requests as the range is wide, the stride grows. With min 2 and
    // max 6, requests 0 to 3 use the present stride and request 4 is the first to grow it.
    if (r >= max - min) UpgradeIndexSpace();
    // Computed in long long because stride times request number can exceed an int. From index 3
    // with stride 1, request 2 gives 5; with min 2 and max 6, request 3 gives 6, which wraps to 0
    // and is raised to 2.
    const long long candidate =
        static_cast<long long>(GetCurrentIndex()) + static_cast<long long>(indexSpace) * r;
    const int result = Reduce(candidate);
    usedValue.push_back(result);
    return result;
}

// Wraps the candidate below `max` (one subtraction of `max` at a time, done at once), pushes an index already
// handed out in this run below the range when unique, and raises what fell below `min` to `min`.
int SelectionClass::Reduce(long long candidate) const {
    if (candidate > max - 1) {
        if (max <= 0) {
            // Subtracting a non-positive bound would never bring the candidate into the range.
            platform::Log::Error("FixedSelectionManager: selection space '" + tag +
                                 "' has no usable range [" + std::to_string(min) + ", " +
                                 std::to_string(max) + "); answering min");
            return min;
        }
        candidate %= max;
    }
    // With min 0, max 5 and 3 already used, candidate 8 wraps to 3, drops to -2 and is answered as
    // 0. The step is 1 when max is not positive, since subtracting max would not lower the
    // candidate; a steadily falling candidate leaves the finite list, so the loop ends.
    while (unique && std::find(usedValue.begin(), usedValue.end(), candidate) != usedValue.end())
        candidate -= max > 0 ? max : 1;
    return candidate < min ? min : static_cast<int>(candidate);
}

// Moves the position at most once while the flag is set, however many events fire. ForceSave
// called directly bypasses the flag.
void SelectionClass::Save() {
    if (isSendSaveRequest) return;
    isSendSaveRequest = true;
    ForceSave();
}

// Without an argument the position moves one past currentIndex, so 4 becomes 5, regardless of how
// many values were requested.
void SelectionClass::ForceSave(std::optional<int> customCurrentIndex) {
    StoredCursor::MoveTo(customCurrentIndex.value_or(currentIndex + 1), currentIndex, indexSpace, min, max,
                         tag + CURRENT_INDEX_KEY, tag + INDEX_SPACE_KEY);
}

// Forgets the stored position but keeps the definition and this object's fields.
void SelectionClass::Clear() {
    Prefs::DeleteKey(tag + INDEX_SPACE_KEY);
    Prefs::DeleteKey(tag + CURRENT_INDEX_KEY);
}

void SelectionClass::SetMinMax(int newMin, int newMax, bool save) {
    min = newMin;
    max = newMax;
    // Without save the new range holds for this object alone, and GetSelector still loads the old
    // one.
    if (!save) return;
    Prefs::SetInt(DefinitionKey("min"), min);
    Prefs::SetInt(DefinitionKey("max"), max);
}

void SelectionClass::SetUniqueValue(bool value) {
    unique = value;
    Prefs::SetInt(DefinitionKey("unique"), unique ? 1 : 0);
}

void SelectionClass::SetAutoSaveValue(bool value) {
    autoSave = value;
    Prefs::SetInt(DefinitionKey("autoSave"), autoSave ? 1 : 0);
}

int SelectionClass::GetCurrentIndex() {
    return StoredCursor::Read(currentIndex, tag + CURRENT_INDEX_KEY, min);
}

int SelectionClass::GetIndexSpace() {
    return StoredCursor::Read(indexSpace, tag + INDEX_SPACE_KEY, 1);
}

void SelectionClass::UpgradeIndexSpace() {
    indexSpace = StoredCursor::GrowStride(indexSpace, max - 1);
}

// The returned values are dropped because the calls are made for their effect on currentIndex and
// indexSpace.
void SelectionClass::ReloadPosition() {
    GetCurrentIndex();
    GetIndexSpace();
}

// Reached on every request with autoSave on; the flag in Save keeps repeated calls from advancing
// the position again.
void SelectionClass::SubscribeSave() {
    life.OnEitherOnce([this] { Save(); });
}

std::string SelectionClass::DefinitionKey(const char* suffix) const {
    return SelectorKey(tag, suffix);
}

} // namespace gatecrash
