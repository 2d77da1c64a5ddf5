#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <memory>

namespace gatecrash {

// Binds handlers to the life of a plain record that lives inside a component's lists. A copy or a move gets a
// fresh token, so handlers bound at the old address stop acting once that address is gone (the list was
// rebuilt, the scene unloaded) instead of reaching freed memory.
class LifeToken {
public:
    LifeToken() : alive(std::make_shared<bool>(true)) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::function<void()> Bind(std::function<void()> handler) const {
        return [watch = std::weak_ptr<bool>(alive), handler = std::move(handler)] {
            if (!watch.expired()) handler();
        };
    }

    // Marks `slot` as subscribed on `source`; false when it already was. Marks are kept for one source at a
    // time: a new source (the next scene's LevelManager) starts with none.
    bool MarkSubscribed(const platform::EngineObject* source, int slot) {
        if (subscribedTo.GetObject() != source) {
            subscribedTo = platform::RefBase(source);
            subscribedSlots = 0;
        }
        const unsigned bit = 1u << slot;
        if (subscribedSlots & bit) return false;
        subscribedSlots |= bit;
        return true;
    }

private:
    std::shared_ptr<bool> alive;
    platform::RefBase subscribedTo;
    unsigned subscribedSlots = 0;
};

} // namespace gatecrash
