/*
 * Checks a state machine over an enum, whose handlers are bound by a state name followed by _Enter
 * or _Exit. The handlers write to a journal, so the tests compare the order of calls as well as
 * their number.
 */
#include "platform/fsm/StateMachine.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Phase { Idle = 0, CorePlay = 1, BoostPlay = 2, FinalPlay = 3 };

} // namespace

// Stands at global scope, so the unnamed namespace is closed before it and opened again
// afterwards. The handler names in the tests begin with these strings.
GATECRASH_ENUM_NAMES(Phase, {"Idle", 0}, {"CorePlay", 1}, {"BoostPlay", 2}, {"FinalPlay", 3});

namespace {

using gatecrash::platform::StateMachine;

class StateMachineTest : public gatecrash::testing::EngineFixture {
protected:
    StateMachine<Phase>::Handler Note(std::string text) {
        // The text is captured by value because the handler outlives this call; the journal is
        // reached through the fixture.
        return [this, text] { journal.push_back(text); };
    }

    std::vector<std::string> journal;
};

TEST_F(StateMachineTest, ChangeCallsExitThenEnterAndIgnoresARepeat) {
    StateMachine<Phase> fsm{{"CorePlay_Exit", Note("exit CorePlay")},
                            {"BoostPlay_Enter", Note("enter BoostPlay")}};
    fsm.Bind("CorePlay_Enter", Note("enter CorePlay"));
    fsm.ChangeState(Phase::Idle); // no handlers: fine
    fsm.ChangeState(Phase::CorePlay);
    fsm.ChangeState(Phase::CorePlay);
    fsm.ChangeState(Phase::BoostPlay);
    fsm.ChangeState(Phase::BoostPlay);
    // Five changes leave three entries: a repeated state calls nothing, and a missing handler is
    // passed over.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter CorePlay", "exit CorePlay", "enter BoostPlay"}));
    EXPECT_EQ(fsm.State(), Phase::BoostPlay);
}

TEST_F(StateMachineTest, StateIsAlreadyNewWhenEnterRuns) {
    StateMachine<Phase> fsm;
    // Both variables start with a value the checks do not expect, so a handler that never ran
    // cannot pass.
    Phase seenOnExit = Phase::FinalPlay;
    Phase seenOnEnter = Phase::Idle;
    fsm.Bind("Idle_Exit", [&] { seenOnExit = fsm.State(); });
    fsm.Bind("CorePlay_Enter", [&] { seenOnEnter = fsm.State(); });
    fsm.ChangeState(Phase::Idle);
    fsm.ChangeState(Phase::CorePlay);
    EXPECT_EQ(seenOnExit, Phase::Idle);
    EXPECT_EQ(seenOnEnter, Phase::CorePlay);
}

TEST_F(StateMachineTest, ChangeFromAHandlerRunsAfterTheCurrentChange) {
    StateMachine<Phase> fsm;
    fsm.Bind("BoostPlay_Enter", [&] {
        journal.push_back("enter BoostPlay");
        // Requested while the change to BoostPlay is still running, so it has to wait: the line
        // after it is logged before BoostPlay's exit handler runs.
        fsm.ChangeState(Phase::FinalPlay);
        journal.push_back("enter BoostPlay done");
    });
    fsm.Bind("BoostPlay_Exit", Note("exit BoostPlay"));
    fsm.Bind("FinalPlay_Enter", Note("enter FinalPlay"));
    fsm.ChangeState(Phase::BoostPlay);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter BoostPlay", "enter BoostPlay done", "exit BoostPlay",
                                                 "enter FinalPlay"}));
    EXPECT_EQ(fsm.State(), Phase::FinalPlay);
}

TEST_F(StateMachineTest, HandlersThatChangeStateForeverAreCutOffWithAnError) {
    StateMachine<Phase> fsm;
    fsm.Bind("Idle_Enter", [&] { fsm.ChangeState(Phase::CorePlay); });
    fsm.Bind("CorePlay_Enter", [&] { fsm.ChangeState(Phase::Idle); });
    // A new machine already reports Idle, yet the first change to Idle must run its enter handler,
    // or the endless exchange would not begin.
    fsm.ChangeState(Phase::Idle);
    EXPECT_TRUE(Logs().Contains(gatecrash::platform::LogLevel::Error,
                                "State machine: handlers keep changing the state; further changes dropped"));
    fsm.ChangeState(Phase::FinalPlay); // still usable afterwards
    EXPECT_EQ(fsm.State(), Phase::FinalPlay);
}

TEST_F(StateMachineTest, BadNamesAndValuesThrow) {
    StateMachine<Phase> fsm;
    // Names are case-sensitive, so the small p matches no state; a name without _Enter or _Exit is
    // refused as well.
    EXPECT_THROW(fsm.Bind("Boostplay_Enter", [] {}), std::invalid_argument);
    EXPECT_THROW(fsm.Bind("BoostPlay", [] {}), std::invalid_argument);
    EXPECT_THROW(fsm.ChangeState(static_cast<Phase>(9)), std::invalid_argument);
    // The rejected value 9 must leave the state as it was.
    EXPECT_EQ(fsm.State(), Phase::Idle);
}

} // namespace
