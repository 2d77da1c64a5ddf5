/*
 * Keeps the scene's list of selection spaces and finds them by tag. Lookups try the list first and
 * then the store, and a space loaded from the store joins the list, so later calls share the same
 * object and its counters. The calls by tag go through Known, which logs an unknown tag.
 */
#include "road/FixedSelectionManager.h"

#include "platform/core/Core.h"
#include "road/SharedRecordField.h"

#include <algorithm>

namespace gatecrash {

platform::Ref<FixedSelectionManager> FixedSelectionManager::instance;

namespace {
const auto registration = platform::ComponentRegistration<FixedSelectionManager>("FixedSelectionManager")
                              .Method("Save", &FixedSelectionManager::Save)
                              .Method("Clear", &FixedSelectionManager::Clear);
} // namespace

void FixedSelectionManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "selectionClasses", selectionClasses);
    Field(v, "editMode", editMode);
    Field(v, "selectionClasse", selectionClasse);
}

void FixedSelectionManager::OnCreate() {
    // init() returns null until this has run, and a manager created later takes the place of an
    // earlier one.
    instance = this;
}

FixedSelectionManager::SelectionClass& FixedSelectionManager::CreateNew(const std::string& classTag, int min,
                                                                        int max, bool unique, bool autoSave,
                                                                        bool reCreateIfExists) {
    SelectionClass* found = Find(classTag);
    if (!found) {
        selectionClasses.push_back(
            SelectionClass::Create(classTag, min, max, unique, autoSave, reCreateIfExists));
        // Refers to the shared object and not to the list's slot, so it stays valid when the list
        // grows.
        return *selectionClasses.back();
    }
    // Without reCreateIfExists the range and flags passed in are ignored for a space already
    // listed. Redefining works on the same object, so pointers held elsewhere remain good.
    if (reCreateIfExists) found->Define(classTag, min, max, unique, autoSave);
    return *found;
}

FixedSelectionManager::SelectionClass* FixedSelectionManager::GetSelector(const std::string& classTag) {
    if (SelectionClass* found = Find(classTag)) return found;
    std::shared_ptr<SelectionClass> loaded = SelectionClass::GetSelector(classTag);
    // Nothing is appended for an unknown tag, so the list gains no null entry here.
    if (!loaded) return nullptr;
    selectionClasses.push_back(std::move(loaded));
    return selectionClasses.back().get();
}

int FixedSelectionManager::GetInitialValue(const std::string& classTag, bool save) {
    SelectionClass* space = Known(classTag);
    return space ? space->GetInitialValue(save) : -1;
}

int FixedSelectionManager::GetValue(const std::string& classTag, bool next) {
    SelectionClass* space = Known(classTag);
    return space ? space->GetValue(next) : -1;
}

std::vector<std::pair<std::string, std::shared_ptr<FixedSelectionManager::SelectionClass>>>
FixedSelectionManager::GetSelectionClass() const {
    // The placeholder is also returned when spaces exist but editMode is off.
    if (selectionClasses.empty() || !editMode) return {{"Null", std::make_shared<SelectionClass>()}};
    std::vector<std::pair<std::string, std::shared_ptr<SelectionClass>>> choices;
    for (const auto& space : selectionClasses)
        choices.emplace_back(space->tag, space);
    return choices;
}

FixedSelectionManager::SelectionClass* FixedSelectionManager::Find(const std::string& classTag) const {
    auto it = std::find_if(selectionClasses.begin(), selectionClasses.end(),
                           [&](const auto& space) { return space && space->tag == classTag; });
    return it == selectionClasses.end() ? nullptr : it->get();
}

// Unlike Find, this may load the space and add it to the list.
FixedSelectionManager::SelectionClass* FixedSelectionManager::Known(const std::string& classTag) {
    SelectionClass* space = GetSelector(classTag);
    if (!space) platform::Log::Error("FixedSelectionManager: no selection space '" + classTag + "'");
    return space;
}

} // namespace gatecrash
