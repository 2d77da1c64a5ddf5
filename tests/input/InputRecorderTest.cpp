/*
 * Records scripted input back into script text and checks that the text replays as the same input.
 * A helper polls a source through the recorder for a number of frames and returns what was
 * written. The tests parse that text again and compare either a second recording or the typed
 * strings themselves.
 */
#include "platform/input/InputRecorder.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace gatecrash::platform;

namespace {

// What the recorder writes of `source` over `frames` polls of 1/60 s.
std::string Record(InputBackend& source, int frames) {
    std::ostringstream script;
    InputRecorder recorder(source, script);
    TimeState time;
    std::vector<InputEvent> events;
    for (int i = 0; i < frames; ++i) {
        // Frames count from 1, matching the frame numbers in the scripts.
        time.frameCount = static_cast<std::uint64_t>(i + 1);
        time.unscaledDeltaTime = 1.0f / 60;
        recorder.Poll(time, events);
    }
    return script.str();
}

TEST(InputRecorderTest, WritesEachEventInItsFrameAndTheScriptReplaysTheSameInput) {
    auto played = ScriptedInput::Parse("frame 2 tap 100 200\n"
                                       "0.1 down 10.4 20.6\n"
                                       "0.12 move 30 40\n"
                                       "frame 9 up\n"
                                       "frame 9 key Space\n"
                                       "frame 11 text hi there\n");
    ASSERT_NE(played, nullptr);
    const std::string recorded = Record(*played, 20);
    // Times become frames at 60 per second: 0.1 s is frame 6, and 0.12 s, or 7.2 frames, waits for
    // frame 8. A tap or a key is split into a press and a release one frame later.
    EXPECT_EQ(recorded, "frame 2 down 100 200\n"
                        "frame 3 up\n"
                        "frame 6 down 10.4 20.6\n"
                        "frame 8 move 30 40\n"
                        "frame 9 up\n"
                        "frame 9 keydown Space\n"
                        "frame 10 keyup Space\n"
                        "frame 11 text hi there\n");
    auto replay = ScriptedInput::Parse(recorded);
    ASSERT_NE(replay, nullptr);
    // The recorded text contains no times or shorthand, so recording it again must reproduce it
    // exactly.
    EXPECT_EQ(Record(*replay, 20), recorded);
}

// Typed text keeps the characters the script format gives a meaning: a comment mark, the event separator, the
// escape itself and a leading space.
TEST(InputRecorderTest, TypedTextWithScriptCharactersReplaysAsTyped) {
    const std::string typed[] = {"#1 pick; then \\go", " lead", "\\", "tail\\", "a # b"};
    ScriptedInput source;
    for (std::size_t i = 0; i < std::size(typed); ++i)
        source.AtFrame(i + 1, InputEvent::Typed(typed[i]));
    const std::string recorded = Record(source, 8);
    // This line is written by hand without escapes, so its # does start a comment and the text
    // ends as "x " with the space kept. In the recorded "a # b" the mark must survive.
    auto replay = ScriptedInput::Parse(recorded + "frame 7 text x # a comment\n");
    ASSERT_NE(replay, nullptr) << recorded;
    TimeState time;
    std::vector<std::string> replayed;
    for (int i = 1; i <= 8; ++i) {
        std::vector<InputEvent> events;
        // The frame count stays unset here, as the script counts its own polls.
        time.unscaledDeltaTime = 1.0f / 60;
        replay->Poll(time, events);
        for (const InputEvent& event : events)
            replayed.push_back(event.text);
    }
    std::vector<std::string> expected(std::begin(typed), std::end(typed));
    expected.push_back("x ");
    EXPECT_EQ(replayed, expected) << recorded;
}

} // namespace
