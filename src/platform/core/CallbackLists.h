#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace gatecrash::platform {

class Component;

// The repeating hooks the frame loop calls on every live component.
enum class RepeatingHook { PhysicsStep, Update, AfterUpdate };
inline constexpr std::size_t REPEATING_HOOK_COUNT = 3;

// For each repeating hook, the components the frame loop visits, in creation order. Every component starts in
// every list; one whose type does not override a hook leaves that list the first time the base hook runs, so
// a pass costs what the components that act in it cost. Destroyed and dropped members leave empty slots until
// `Compact`, which passes skip; members may be added, dropped or destroyed while a pass runs.
class CallbackLists {
public:
    const std::vector<Component*>& Members(RepeatingHook hook) const { return lists[Index(hook)]; }
    void Add(Component& component);
    void Remove(Component& component);
    void Drop(Component& component, RepeatingHook hook);
    void Compact();

private:
    static std::size_t Index(RepeatingHook hook) { return static_cast<std::size_t>(hook); }

    std::array<std::vector<Component*>, REPEATING_HOOK_COUNT> lists;
    bool holes = false;
};

} // namespace gatecrash::platform
