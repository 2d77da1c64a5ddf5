/*
 * Records each component's position in every hook list, so leaving a list is one indexed write,
 * not a search. Remove and Drop null entries and raise `holes`; Compact closes the gaps and
 * renumbers the survivors, which shifts members.
 */
#include "platform/core/CallbackLists.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace gatecrash::platform {

void CallbackLists::Add(Component& component) {
    for (std::size_t hook = 0; hook < REPEATING_HOOK_COUNT; ++hook) {
        component.hookSlots[hook] = lists[hook].size();
        lists[hook].push_back(&component);
    }
}

void CallbackLists::Remove(Component& component) {
    for (std::size_t hook = 0; hook < REPEATING_HOOK_COUNT; ++hook)
        if (component.hookSlots[hook] != Component::NO_HOOK_SLOT)
            lists[hook][component.hookSlots[hook]] = nullptr;
    holes = true;
}

void CallbackLists::Drop(Component& component, RepeatingHook hook) {
    std::size_t& slot = component.hookSlots[Index(hook)];
    if (slot == Component::NO_HOOK_SLOT) return;
    lists[Index(hook)][slot] = nullptr;
    // Forgetting the slot makes a repeated Drop return early and keeps a later Remove from nulling
    // whichever member Compact has moved there.
    slot = Component::NO_HOOK_SLOT;
    holes = true;
}

void CallbackLists::Compact() {
    if (!holes) return;
    holes = false;
    for (std::size_t hook = 0; hook < REPEATING_HOOK_COUNT; ++hook) {
        std::vector<Component*>& members = lists[hook];
        std::erase(members, nullptr);
        for (std::size_t slot = 0; slot < members.size(); ++slot)
            members[slot]->hookSlots[hook] = slot;
    }
}

} // namespace gatecrash::platform
