#pragma once

#include "platform/core/Component.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gatecrash::platform {

// The scene's components in one list per exact type, each in creation order, so that asking for all
// components of a type walks only the lists of that type and of its subtypes: the cost follows what the
// answer holds, not how many components the scene has. Which lists serve a type is worked out once per
// pair of types, from a live member of the list (a list with no live member serves nobody until it has
// one). Destroyed components leave empty slots until `Compact`; callers skip them.
class ComponentLists {
public:
    // A list that serves a type, and the distance from a member's Component part to its part of that type,
    // which is the same for every object of one exact type.
    struct Match {
        const std::vector<Component*>* members;
        std::ptrdiff_t offset;
    };

    void Add(Component& component);
    void Remove(const Component& component);
    void Compact();

    // The lists serving T, kept up to date as new exact types appear.
    template <class T> const std::vector<Match>& Serving() { return Serving(QueryId<T>(), &OffsetAs<T>); }

    template <class T> static T* As(Component* component, std::ptrdiff_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }

    // Calls fn(T*) for each listed component of type T that `keep` accepts, in creation order.
    template <class T, class Keep, class Fn> void ForEach(Keep&& keep, Fn&& fn) {
        const std::vector<Match>& serving = Serving<T>();
        if (serving.size() == 1) {
            for (Component* component : *serving.front().members)
                if (keep(component)) fn(As<T>(component, serving.front().offset));
            return;
        }
        // Several exact types serve T: their members are merged by creation order.
        std::vector<std::pair<Component*, std::ptrdiff_t>> merged;
        for (const Match& match : serving)
            for (Component* component : *match.members)
                if (keep(component)) merged.emplace_back(component, match.offset);
        std::sort(merged.begin(), merged.end(),
                  [](const auto& a, const auto& b) { return a.first->orderIndex < b.first->orderIndex; });
        for (const auto& [component, offset] : merged)
            fn(As<T>(component, offset));
    }

private:
    // Offset from a Component to its T part, or NOT_SERVED when the object is no T.
    using Offset = std::ptrdiff_t (*)(Component*);
    static constexpr std::ptrdiff_t NOT_SERVED = PTRDIFF_MIN;

    template <class T> static std::ptrdiff_t OffsetAs(Component* component) {
        T* typed = dynamic_cast<T*>(component);
        if (typed == nullptr) return NOT_SERVED;
        return reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(component);
    }

    static std::size_t NextQueryId();
    template <class T> static std::size_t QueryId() {
        static const std::size_t id = NextQueryId();
        return id;
    }

    struct Query {
        // Per list: 1 serves, 0 does not, -1 not yet known.
        std::vector<signed char> decided;
        std::size_t undecided = 0;
        std::vector<Match> serving;
    };

    const std::vector<Match>& Serving(std::size_t id, Offset offsetAs);
    void Decide(Query& query, std::size_t list, Offset offsetAs);

    // A deque, so that the lists stay where Matches point when more are added.
    std::deque<std::vector<Component*>> lists;
    std::unordered_map<std::type_index, std::size_t> listOfType;
    std::vector<Query> queries;
};

} // namespace gatecrash::platform
