/*
 * Files components under their exact runtime type and answers which of those lists hold objects of
 * a requested type. Each query caches a verdict per list, so Serving probes only lists that are
 * new or had no live member before. Decide casts one member and reuses its offset for the whole
 * list.
 */
#include "platform/core/ComponentLists.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

namespace gatecrash::platform {

std::size_t ComponentLists::NextQueryId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void ComponentLists::Add(Component& component) {
    const auto [entry, added] = listOfType.try_emplace(std::type_index(typeid(component)), lists.size());
    if (added) lists.emplace_back();
    std::vector<Component*>& members = lists[entry->second];
    component.typeList = entry->second;
    component.typeSlot = members.size();
    members.push_back(&component);
}

void ComponentLists::Remove(const Component& component) {
    lists[component.typeList][component.typeSlot] = nullptr;
}

void ComponentLists::Compact() {
    for (std::vector<Component*>& members : lists) {
        std::erase(members, nullptr);
        for (std::size_t slot = 0; slot < members.size(); ++slot)
            members[slot]->typeSlot = slot;
    }
}

const std::vector<ComponentLists::Match>& ComponentLists::Serving(std::size_t id, Offset offsetAs) {
    if (queries.size() <= id) queries.resize(id + 1);
    Query& query = queries[id];
    // Lists are never removed, so equal sizes with nothing undecided mean the cached answer still
    // holds.
    if (query.undecided == 0 && query.decided.size() == lists.size()) return query.serving;
    const std::size_t known = query.decided.size();
    query.decided.resize(lists.size(), -1);
    // With 3 lists known and 5 present, two entries of -1 are added and `undecided` grows by 2.
    query.undecided += lists.size() - known;
    for (std::size_t list = 0; list < lists.size() && query.undecided > 0; ++list)
        if (query.decided[list] < 0) Decide(query, list, offsetAs);
    return query.serving;
}

void ComponentLists::Decide(Query& query, std::size_t list, Offset offsetAs) {
    const std::vector<Component*>& members = lists[list];
    const auto live =
        std::find_if(members.begin(), members.end(), [](const Component* c) { return c != nullptr; });
    // The verdict stays -1 here, so the next Serving call tries this list again.
    if (live == members.end()) return;
    const std::ptrdiff_t offset = offsetAs(*live);
    query.decided[list] = offset == NOT_SERVED ? 0 : 1;
    --query.undecided;
    if (offset != NOT_SERVED) query.serving.push_back({&members, offset});
}

} // namespace gatecrash::platform
