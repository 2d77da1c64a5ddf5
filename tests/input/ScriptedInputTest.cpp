/*
 * Drives the input system from small text scripts and checks what the static Input queries report
 * frame by frame. A test hands its script to Run, which parses it and installs the result as the
 * input backend, then steps the engine and reads Input after each step. Run has to come before the
 * first step, because frame numbers and times in a script count from there: the first step is
 * frame 1. PointerTrace does its own stepping, so it must not be mixed with extra Step calls when
 * exact frames matter.
 */
#include "platform/input/Input.h"
#include "support/UIFixture.h"

#include <string>
#include <vector>

using namespace gatecrash::platform;

namespace {

class ScriptedInputTest : public gatecrash::testing::EngineFixture {
protected:
    // The base fixture is constructed before this initializer runs, so Engine() can already be
    // called here.
    ScriptedInputTest() : input(InputSystem::Install(Engine())) {}

    // ASSERT_NE only returns from this helper, not from the calling test. After a failed parse the
    // script is not installed and the test body carries on with the previous backend.
    void Run(const char* text) {
        auto script = ScriptedInput::Parse(text);
        ASSERT_NE(script, nullptr);
        input.SetBackend(std::move(script));
    }

    // One letter per frame: D pressed this frame, U released this frame, H held, - none.
    std::string PointerTrace(int frames) {
        std::string trace;
        for (int i = 0; i < frames; ++i) {
            Step();
            // The order of the checks matters: both edges in one frame must be tested before
            // either alone, and held comes last so that it shows only in frames without an edge.
            trace += Input::GetPointerDown() && Input::GetPointerUp() ? 'X'
                     : Input::GetPointerDown()                        ? 'D'
                     : Input::GetPointerUp()                          ? 'U'
                     : Input::GetPointer()                            ? 'H'
                                                                      : '-';
        }
        return trace;
    }

    InputSystem& input;
};

TEST_F(ScriptedInputTest, PointerPressAndReleaseAreTrueForExactlyOneFrame) {
    // The press shows in frame 2, frames 3 to 5 are held, and the release falls in frame 6. The
    // release carries no position, so the pointer stays where the move left it.
    Run("frame 2 down 100 200\n"
        "frame 3 move 150 250  # a drag\n"
        "\n"
        "0.1 up\n"); // 0.1 s at 60 frames a second is frame 6
    EXPECT_EQ(PointerTrace(8), "-DHHHU--");
    EXPECT_EQ(Input::PointerPosition(), Vector2(150, 250));
    EXPECT_TRUE(static_cast<ScriptedInput*>(input.Backend())->Finished());
}

TEST_F(ScriptedInputTest, TapAndSameFramePressRelease) {
    // A tap spans two frames, pressed in frame 1 and released in frame 2, whereas a down and an up
    // stamped with the same frame both show in frame 4 as X.
    Run("frame 1 tap 10 20\n"
        "frame 4 down 30 40\n"
        "frame 4 up 50 60\n");
    EXPECT_EQ(PointerTrace(5), "DU-X-");
    EXPECT_EQ(Input::PointerPosition(), Vector2(50, 60));
}

TEST_F(ScriptedInputTest, SemicolonsSeparateEventsOnOneLine) {
    // The # swallows the rest of its line, semicolons included, so the press at frame 6 never
    // happens and the trace has '-' there. Empty pieces after a trailing semicolon are accepted.
    Run("frame 2 down 100 200; frame 3 move 150 250;frame 5 up ; # the rest is a comment; frame 6 down 1 1\n"
        "frame 7 tap 5 5;\n");
    EXPECT_EQ(PointerTrace(8), "-DHHU-DU");
    EXPECT_EQ(Input::PointerPosition(), Vector2(5, 5));
}

TEST_F(ScriptedInputTest, KeysHoldUntilReleasedAndTypedTextLastsOneFrame) {
    // Key names match in either case: "keyup w" releases what "keydown W" pressed. The text
    // command takes the rest of its line, spaces and non-ASCII letters included.
    Run("frame 1 keydown W\n"
        "frame 3 keyup w\n"
        "frame 4 key Space\n"
        "frame 4 text héllo wörld\n");
    std::string trace;
    for (int frame = 1; frame <= 5; ++frame) {
        Step();
        // A key counts as held in the frame it goes down but not in the frame it is released,
        // hence "dh" in frame 1 and a bare "u" in frame 3. The leading std::string makes each +
        // join text rather than add pointers.
        trace += std::string(Input::GetKeyDown(KeyCode::W) ? "d" : "") +
                 (Input::GetKey(KeyCode::W) ? "h" : "") + (Input::GetKeyUp(KeyCode::W) ? "u" : "") +
                 (Input::GetKeyDown(KeyCode::Space) ? "S" : "") +
                 (Input::GetKeyUp(KeyCode::Space) ? "s" : "") + "|";
        if (frame == 4) {
            EXPECT_EQ(Input::InputString(), "héllo wörld");
        }
    }
    EXPECT_EQ(trace, "dh|h|u|S|s|");
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(ScriptedInputTest, TimedEventsFireInTheFirstFrameAtOrAfterTheirTime) {
    Run("0.25 down 1 1\n0.5 up\n");
    int pressedIn = 0;
    int releasedIn = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        // With 0.1 s steps frame n ends at n x 0.1 s, so 0.25 is first reached in frame 3 and 0.5
        // in frame 5.
        Step(1, 0.1f);
        if (Input::GetPointerDown()) pressedIn = frame;
        if (Input::GetPointerUp()) releasedIn = frame;
    }
    EXPECT_EQ(pressedIn, 3);
    EXPECT_EQ(releasedIn, 5);
}

// A script saved on Windows reads as the same script.
TEST_F(ScriptedInputTest, CrlfLinesReadAsPlainLines) {
    // A carriage return left on the line would become part of the key name or of the typed text,
    // so each kind of line is covered: key, text, comment, blank, and a command with a trailing
    // comment.
    Run("frame 1 keydown W\r\n"
        "frame 2 text hi\r\n"
        "# note\r\n"
        "\r\n"
        "frame 3 keyup W # released\r\n");
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    Step();
    EXPECT_EQ(Input::InputString(), "hi");
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

// Stamps out of order and of both kinds, all due in one frame: script order decides, and later stamps wait.
TEST_F(ScriptedInputTest, EventsDueTogetherFireInScriptOrderWhateverTheirStamps) {
    // After the first 0.1 s step only the third and fourth lines are due. The waiting first line
    // does not hold them back; it fires in the third step, at 0.3 s.
    Run("0.3 text late\n"
        "frame 2 down 1 1\n"
        "0.01 up 9 9\n"
        "frame 1 move 5 5\n");
    Step(1, 0.1f);
    EXPECT_EQ(Input::PointerPosition(), Vector2(5, 5)); // line 3's release, then line 4's move
    EXPECT_EQ(Input::InputString(), "");
    Step(1, 0.1f);
    EXPECT_TRUE(Input::GetPointerDown());
    Step(1, 0.1f);
    EXPECT_EQ(Input::InputString(), "late");
    EXPECT_TRUE(static_cast<ScriptedInput*>(input.Backend())->Finished());
}

// A press is reported in the frame's updates, never to the physics steps of the next frame.
TEST_F(ScriptedInputTest, PhysicsStepsDoNotSeeLastFramesPress) {
    struct Reader : Component {
        int inUpdate = 0;
        int inPhysics = 0;
        void OnUpdate() override { inUpdate += Input::GetPointerDown(); }
        void OnPhysicsStep() override { inPhysics += Input::GetPointerDown(); }
    };
    auto& reader = Create().AddComponent<Reader>();
    Run("frame 1 down 5 5\n");
    Step(3, 0.05f); // two physics steps per frame
    // One count over three frames also shows that the press is not repeated in later updates.
    EXPECT_EQ(reader.inUpdate, 1);
    EXPECT_EQ(reader.inPhysics, 0);
}

TEST_F(ScriptedInputTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"0.5 jump", "Input script line 1: unknown command 'jump'"},
        {"# header\n0.5 down 1", "Input script line 2: expected a y position, found ''"},
        {"frame x up", "Input script line 1: expected a frame number, found 'x'"},
        {"frame 1.5 up", "Input script line 1: a frame number must be a whole number >= 0"},
        {"-1 up", "Input script line 1: a time must be >= 0"},
        {"soon up", "Input script line 1: expected a time in seconds or 'frame N', found 'soon'"},
        {"1 key Spacebar", "Input script line 1: unknown key 'Spacebar'"},
        {"1 up 1 2 3", "Input script line 1: unexpected '3'"},
        {"frame 1 up; frame 2 hop", "Input script line 1: unknown command 'hop'"},
    };
    for (const auto& c : cases) {
        // A fresh capture per case keeps a message logged for an earlier script from satisfying
        // this check.
        LogCapture logs;
        EXPECT_EQ(ScriptedInput::Parse(c.script), nullptr) << c.script;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.error)) << c.script;
    }
    LogCapture logs;
    EXPECT_EQ(ScriptedInput::Load("/nonexistent/input.txt"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Input script '/nonexistent/input.txt' cannot be read"));
}

TEST_F(ScriptedInputTest, ScreenSizeDefaultsAndRefusesEmptySizes) {
    EXPECT_EQ(Input::ScreenWidth(), 1280);
    EXPECT_EQ(Input::ScreenHeight(), 720);
    Input::SetScreenSize(800, 600);
    EXPECT_EQ(Input::ScreenWidth(), 800);
    // The refused call must change nothing, so the width set before it is still there afterwards.
    EXPECT_THROW(Input::SetScreenSize(0, 600), std::invalid_argument);
    EXPECT_EQ(Input::ScreenWidth(), 800);
}

} // namespace
