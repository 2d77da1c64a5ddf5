/*
 * Checks that constructing a GameEventKind makes its name known, and that raising a kind reaches
 * subscribed listeners with its name and details.
 */
#include "platform/core/GameEvents.h"

#include <gtest/gtest.h>

namespace gatecrash::platform {
namespace {

inline const GameEventKind TEST_PING{"test-ping"};
inline const GameEventKind TEST_ALPHA{"test-alpha"};

TEST(GameEventsTest, DeclaredKindsAreListedSortedAndOnce) {
    const GameEventKind again{"test-ping"};
    const std::vector<std::string_view> kinds = GameEvents::Kinds();
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "test-ping"), 1);
    EXPECT_TRUE(GameEvents::IsKnown("test-alpha"));
    EXPECT_FALSE(GameEvents::IsKnown("test-never-declared"));
}

TEST(GameEventsTest, ListenersHearKindAndDetailsAndMayLeaveDuringARaise) {
    std::vector<std::string> heard;
    // Captured by reference, since Subscribe returns the token only after the handler is made.
    // Leaving on the first raise also keeps the shared event from holding references to these
    // locals.
    Event<const GameEvent&>::Token token = 0;
    token = GameEvents::OnEvent().Subscribe([&](const GameEvent& event) {
        heard.push_back(std::string(event.kind) + ":" + event.details);
        GameEvents::OnEvent().Unsubscribe(token);
    });
    TEST_PING("n=1");
    TEST_ALPHA();
    EXPECT_EQ(heard, std::vector<std::string>{"test-ping:n=1"});
}

} // namespace
} // namespace gatecrash::platform
