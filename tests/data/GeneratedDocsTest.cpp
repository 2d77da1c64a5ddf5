/*
 * Runs the built program's docs and schema commands and compares what they write, byte for byte,
 * with the copies committed under docs. Another test only searches the committed component
 * reference for sample entries, so it runs no command. The last one asks for output inside a
 * folder that does not exist and expects exit code 2 with a message on standard error.
 */
#include "support/RoadAppFixture.h"

#include <fstream>
#include <sstream>

namespace gatecrash::testing {
namespace {

const std::filesystem::path DOCS = std::filesystem::path(GATECRASH_CONTENT_DIR).parent_path() / "docs";

// Binary mode keeps line endings as they are stored. A file that cannot be opened gives an empty
// string, not an error.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GeneratedDocsTest : public RoadAppFixture {};

// The committed references are what the binary prints today: regenerate them with the `docs` build target.
TEST_F(GeneratedDocsTest, CommittedFilesMatchTheRegistrations) {
    for (const auto& [command, file] :
         {std::pair{"docs", "components.md"}, {"schema", "content.schema.json"}}) {
        SCOPED_TRACE(command);
        const Output output = Gatecrash(std::string(command) + " --output " + Quoted(folder / file));
        ASSERT_EQ(output.exitCode, 0) << output.err;
        // Comparing inside EXPECT_TRUE reports a short message, where EXPECT_EQ would print both
        // whole files.
        EXPECT_TRUE(Slurp(folder / file) == Slurp(DOCS / file))
            << "docs/" << file << " is stale: run `cmake --build --preset default --target docs`";
        EXPECT_EQ(Gatecrash(command).exitCode, 0);
        // Reads the text left by the run just above, the one without --output, so the two checks
        // must stay in this order.
        EXPECT_EQ(Slurp(folder / "stdout.txt"), Slurp(DOCS / file))
            << "standard output differs from --output";
    }
}

TEST_F(GeneratedDocsTest, ReferenceNamesFieldsDefaultsReferencesAndMethods) {
    const std::string docs = Slurp(DOCS / "components.md");
    for (const char* expected :
         {"## ChunkManager",
          "| `orders[].orderType` | enum: `Normal` \\| `AtFirst` \\| `Limited` | `\"Normal\"` |",
          "| `isTrigger` | bool | `false` |", "reference to `Text`", "`OnLevelFinished()`"})
        EXPECT_NE(docs.find(expected), std::string::npos) << expected;
}

TEST_F(GeneratedDocsTest, UnwritableOutputIsRefusedWithExitTwo) {
    for (const char* command : {"docs", "schema"}) {
        const Output output =
            Gatecrash(std::string(command) + " --output " + Quoted(folder / "missing" / "out"));
        EXPECT_EQ(output.exitCode, 2);
        EXPECT_TRUE(output.err.starts_with("gatecrash: cannot write ")) << output.err;
    }
}

} // namespace
} // namespace gatecrash::testing
