#pragma once

#include "app/BotStrategy.h"
#include "platform/input/InputBackend.h"

#include <memory>
#include <string>

namespace gatecrash {

// Feeds a strategy's events to the game, with pointer positions on whole pixels, and writes each down as an
// input script event ("frame N down X Y", "; " between events), so the run replays with --input.
class BotInput : public platform::InputBackend {
public:
    explicit BotInput(std::unique_ptr<BotStrategy> strategy) : strategy(std::move(strategy)) {}

    void Poll(const platform::TimeState& time, std::vector<platform::InputEvent>& out) override;
    const std::string& Script() const { return script; }

private:
    void Record(const platform::InputEvent& event);

    std::unique_ptr<BotStrategy> strategy;
    std::uint64_t frame = 0;
    std::string script;
    std::vector<platform::InputEvent> made;
};

} // namespace gatecrash
