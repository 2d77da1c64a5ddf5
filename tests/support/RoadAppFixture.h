#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gatecrash::testing {

// Runs the built `gatecrash` executable against one data folder, keeping what it printed.
class RoadAppFixture : public ::testing::Test {
protected:
    struct Output {
        int exitCode = -1;
        std::vector<std::string> lines; // stdout
        std::string err;

        // The text after "frame <n> <event> " of the first line for that event; empty when none.
        std::string Event(const std::string& event) const;
    };

    // `arguments` are passed through a shell; quote paths.
    Output Gatecrash(const std::string& arguments);
    // A headless run of the shipped game with the debug keys: the input script `script` (written to a file),
    // 150 frames.
    Output Play(const std::string& script);
    static std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

    TempFolder folder{"gatecrash-road-app"};
    std::filesystem::path data = folder / "data";
};

} // namespace gatecrash::testing
