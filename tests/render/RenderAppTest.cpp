/*
 * Runs the built executable with different command lines and judges it by exit code, printed text
 * and the image it writes. Drawn adds the content and data folders to each command line, and Text
 * joins the output lines so that a test can search them at once. It is compiled only when the
 * renderer is built in.
 */
#ifdef GATECRASH_HAS_RENDERER

#include "support/RoadAppFixture.h"
#include "support/ScopedEnvironment.h"

#include <stb_image.h>

namespace gatecrash::testing {
namespace {

// The drawn modes of the executable, run with no display server in reach.
class RenderAppTest : public RoadAppFixture {
protected:
    Output Drawn(const std::string& arguments) {
        return Gatecrash("--content " + Quoted(GATECRASH_CONTENT_DIR) + " --data " + Quoted(data) + " " +
                         arguments);
    }
    static std::string Text(const Output& output) {
        std::string text;
        for (const std::string& line : output.lines)
            text += line + "\n";
        return text;
    }

    // A member, so both variables stay unset from before the test body until the fixture is
    // destroyed; programs started in between inherit that.
    ScopedEnvironment noDisplay{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_F(RenderAppTest, ScreenshotIsDrawnOffscreenWhateverVideoDriverIsAsked) {
    // With no display the x11 driver could not open a window, so success shows that the screenshot
    // does not depend on the driver asked for.
    const ScopedEnvironment x11{{"SDL_VIDEODRIVER", "x11"}};
    const auto png = folder / "shot.png";
    const Output output = Drawn("--screenshot " + Quoted(png) + " --frames 5 --width 320 --height 180");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(png.c_str(), &width, &height, &channels));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 180);
}

TEST_F(RenderAppTest, BenchFramesPrintsTheSplitAndThePeakMemory) {
    const Output output = Drawn("--bench-frames 20 --width 320 --height 180");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    const std::string text = Text(output);
    // Only the labels are checked, since the figures after them differ from machine to machine and
    // run to run.
    for (const char* row : {"bench-frames 20 at 320x180", "frame ", "simulation ", "drawing ", "peak-rss "})
        EXPECT_NE(text.find(row), std::string::npos) << row << " missing from:\n" << text;
}

TEST_F(RenderAppTest, WindowedPlayWithoutAGlContextExitsWithTheReason) {
    // SDL's dummy driver starts without a display but offers no OpenGL, so the failure comes at
    // context creation: exit code 3, as against 2 for bad options.
    const ScopedEnvironment dummy{{"SDL_VIDEODRIVER", "dummy"}};
    const Output output = Drawn("");
    EXPECT_EQ(output.exitCode, 3);
    EXPECT_NE(output.err.find("gatecrash: no OpenGL 3.3 or OpenGL ES 3.0 context available"),
              std::string::npos)
        << output.err;
}

TEST_F(RenderAppTest, BadScreenshotOptionsAreRefusedBeforeDrawing) {
    for (const char* arguments : {"--screenshot x.png --width 0", "--screenshot x.png --frames 0"}) {
        const Output output = Drawn(arguments);
        EXPECT_EQ(output.exitCode, 2) << arguments;
        EXPECT_TRUE(output.err.starts_with("gatecrash: ")) << output.err;
    }
}

} // namespace
} // namespace gatecrash::testing

#endif
