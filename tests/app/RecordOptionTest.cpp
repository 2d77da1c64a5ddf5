/*
 * Checks that --record is refused with a message, and before a game or recording starts, when its
 * file cannot be written or the chosen mode is not windowed play.
 */
#include "support/RoadAppFixture.h"

namespace gatecrash::testing {
namespace {

class RecordOptionTest : public RoadAppFixture {};

#ifdef GATECRASH_HAS_RENDERER
TEST_F(RecordOptionTest, AnUnwritableRecordingIsRefusedBeforeAnythingRuns) {
    // The folder "missing" is not created, so the file in it cannot be opened. Empty output and no
    // prefs.db show that the game had not started.
    const Output output =
        Gatecrash("--data " + Quoted(data) + " --record " + Quoted(folder / "missing" / "s.txt"));
    EXPECT_EQ(output.exitCode, 2);
    EXPECT_TRUE(output.err.starts_with("gatecrash: cannot write ")) << output.err;
    EXPECT_TRUE(output.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db"));
}
#endif

TEST_F(RecordOptionTest, RecordingIsForWindowedPlayOnly) {
    for (const char* mode : {"--headless", "--screenshot shot.png", "--bench-frames 10"}) {
        SCOPED_TRACE(mode);
        const Output output = Gatecrash(std::string(mode) + " --record " + Quoted(folder / "s.txt"));
        EXPECT_NE(output.exitCode, 0);
        EXPECT_NE(output.err.find("excludes --record"), std::string::npos) << output.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "s.txt"));
    }
}

} // namespace
} // namespace gatecrash::testing
