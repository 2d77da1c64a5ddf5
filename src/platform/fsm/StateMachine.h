#pragma once

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gatecrash::platform {

// Holds one value of a named enum. A change calls the leaving state's "<State>_Exit" handler, sets the state,
// then calls the entering state's "<State>_Enter" handler; a change to the current state does nothing. The
// owner binds its handlers by those names:
//   StateMachine<States> fsm{{"BoostPlay_Enter", [this] { BoostPlay_Enter(); }}};
// A change asked for from inside a handler runs once the current change is complete.
template <NamedEnum E> class StateMachine {
public:
    using Handler = std::function<void()>;

    StateMachine() : handlers(std::size(EnumTraits<E>::entries)) {}
    StateMachine(std::initializer_list<std::pair<std::string_view, Handler>> table) : StateMachine() {
        for (const auto& [name, handler] : table)
            Bind(name, handler);
    }

    // Throws std::invalid_argument for a name that is not "<State>_Enter" or "<State>_Exit" of this enum.
    void Bind(std::string_view name, Handler handler) {
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            const std::string state(EnumTraits<E>::entries[i].name);
            if (name == state + "_Enter") {
                handlers[i].enter = std::move(handler);
                return;
            }
            if (name == state + "_Exit") {
                handlers[i].exit = std::move(handler);
                return;
            }
        }
        throw std::invalid_argument("No state handler named '" + std::string(name) + "'");
    }

    // Before the first change: the enum's zero value.
    E State() const { return current.value_or(E{}); }

    // The first change enters its state (there is nothing to leave).
    void ChangeState(E next) {
        pending.push_back(next);
        if (changing) return;
        changing = true;
        try {
            Drain();
        } catch (...) {
            pending.clear();
            changing = false;
            throw;
        }
        changing = false;
    }

private:
    struct Handlers {
        Handler enter;
        Handler exit;
    };
    static constexpr int MAX_CHAINED_CHANGES = 64;

    static std::size_t IndexOf(E state) {
        const auto& entries = EnumTraits<E>::entries;
        const auto found = std::find_if(std::begin(entries), std::end(entries), [state](const EnumEntry& e) {
            return e.value == static_cast<int>(state);
        });
        if (found == std::end(entries))
            throw std::invalid_argument("State value " + std::to_string(static_cast<int>(state)) +
                                        " has no name");
        return static_cast<std::size_t>(found - std::begin(entries));
    }

    void Drain() {
        for (int changes = 0; !pending.empty(); ++changes) {
            if (changes == MAX_CHAINED_CHANGES) {
                Log::Error("State machine: handlers keep changing the state; further changes dropped");
                pending.clear();
                return;
            }
            const E next = pending.front();
            pending.pop_front();
            Apply(next);
        }
    }

    void Apply(E next) {
        const std::size_t entering = IndexOf(next);
        if (current == next) return;
        if (current)
            if (const Handler& exit = handlers[IndexOf(*current)].exit) exit();
        current = next;
        if (handlers[entering].enter) handlers[entering].enter();
    }

    std::vector<Handlers> handlers;
    std::optional<E> current;
    std::deque<E> pending;
    bool changing = false;
};

} // namespace gatecrash::platform
