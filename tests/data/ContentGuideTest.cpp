/*
 * Follows the worked example in the content guide as a reader would and checks that it still
 * works. WorkedExample extracts the fenced code blocks, WalkThrough writes the files and runs the
 * shell steps in order in a temporary folder, and the test looks for key lines in the combined
 * output. Changing the guide's example, the command-line output or the content can therefore fail
 * this test.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gatecrash::testing {
namespace {

// The guide is looked up beside the content folder. The configured path must not end in a slash,
// or parent_path would drop just the empty last part.
const std::filesystem::path REPOSITORY = std::filesystem::path(GATECRASH_CONTENT_DIR).parent_path();

// Answers an empty string for a file that cannot be opened. A missing guide thus yields no blocks,
// and the test fails on its expected output.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Block {
    std::string info; // the fence's info string: "sh" or "json file=<path>"
    std::string code;
};

// The fenced code blocks of the guide's worked example, in order.
std::vector<Block> WorkedExample() {
    std::istringstream guide(Slurp(REPOSITORY / "docs/content.md"));
    std::vector<Block> blocks;
    bool inExample = false;
    std::optional<Block> open;
    for (std::string line; std::getline(guide, line);) {
        // Headings count only outside a code block, so a shell comment starting with "## " does
        // not end the example. A "### " heading does not match and stays inside it.
        if (!open && line.starts_with("## ")) inExample = line.starts_with("## Worked example");
        if (!inExample) continue;
        if (!line.starts_with("```")) {
            if (open) open->code += line + "\n";
        } else if (open) {
            blocks.push_back(std::move(*open));
            // Moving from the block leaves the optional engaged, so it must be reset or the next
            // fence would be taken as a closing one.
            open.reset();
        } else {
            // Drops the three backticks: "```sh" gives "sh".
            open = Block{line.substr(3), ""};
        }
    }
    return blocks;
}

// Writes the example's files and runs its commands in a fresh folder that sees the repository's content and
// executable where the guide says they are; answers what the commands printed.
std::string WalkThrough(const TempFolder& folder) {
    std::filesystem::create_directories(folder / "build/default/src");
    std::filesystem::create_symlink(GATECRASH_EXE, folder / "build/default/src/gatecrash");
    std::filesystem::create_directory_symlink(GATECRASH_CONTENT_DIR, folder / "content");
    std::string printed;
    for (const Block& block : WorkedExample()) {
        if (block.info.starts_with("json file=")) {
            // The prefix "json file=" is 10 characters long, so the rest is the path. The stream
            // creates no folders, so an earlier step must have made them. The temporary stream
            // closes at the end of the statement, before the next step reads the file.
            std::ofstream(folder / block.info.substr(10)) << block.code;
        } else if (block.info == "sh") {
            // These options make the step fail on the first failing command, unset variable or
            // broken pipe stage. Each block gets its own bash, so variables and directory changes
            // do not carry over to the next.
            std::ofstream(folder / "step.sh") << "set -euo pipefail\n" << block.code;
            const std::string command =
                "cd '" + folder.Path().string() + "' && bash step.sh > out.txt 2> err.txt";
            EXPECT_EQ(std::system(command.c_str()), 0) << block.code << Slurp(folder / "err.txt");
            printed += Slurp(folder / "out.txt");
        } else {
            // An unknown kind of block fails the test, so no part of the example is skipped
            // silently.
            ADD_FAILURE() << "a code block the walk-through cannot follow: " << block.info;
        }
    }
    return printed;
}

TEST(ContentGuideTest, WorkedExampleBuildsAValidLevelThatPlaysToAWin) {
    const TempFolder folder("gatecrash-guide");
    const std::string printed = WalkThrough(folder);
    for (const char* expected :
         {"\nok\n", "road order=0 pieces=Start@0,0,0;Straight@0,0,10;Straight@0,0,22;Finish@0,0,34\n",
          " game-start level=1\n", " level-finished level=2\n",
          "screenshot my-level/frame200.png 720x1280\n"})
        EXPECT_NE(("\n" + printed).find(expected), std::string::npos) << expected << "\n" << printed;
    // The printed screenshot line does not prove that the file was written.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "my-level/frame200.png"));
}

} // namespace
} // namespace gatecrash::testing
