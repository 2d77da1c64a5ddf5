#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gatecrash::platform {

// Multicast callback: handlers run in the order they were appended; duplicates are allowed.
// Raising iterates a snapshot, so handlers added or removed during a raise do not change that raise.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        auto next =
            slots ? std::make_shared<std::vector<Slot>>(*slots) : std::make_shared<std::vector<Slot>>();
        Token token = nextToken++;
        next->push_back({token, std::move(handler)});
        slots = std::move(next);
        return token;
    }
    Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    // Removes the handler with this token; unknown tokens are ignored.
    void Unsubscribe(Token token) {
        if (!slots) return;
        auto next = std::make_shared<std::vector<Slot>>();
        for (const Slot& slot : *slots)
            if (slot.token != token) next->push_back(slot);
        slots = std::move(next);
    }
    void operator-=(Token token) { Unsubscribe(token); }

    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Slot>> snapshot = slots;
        if (!snapshot) return;
        for (const Slot& slot : *snapshot)
            slot.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const { return slots ? slots->size() : 0; }
    void Clear() { slots.reset(); }

private:
    struct Slot {
        Token token;
        Handler handler;
    };
    std::shared_ptr<const std::vector<Slot>> slots;
    Token nextToken = 1;
};

} // namespace gatecrash::platform
