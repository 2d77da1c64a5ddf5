/*
 * Runs the game executable through the shell and turns its redirected output into something tests
 * can query. Play writes the input script and passes fixed options to Gatecrash, whose captured
 * lines Event then searches. The captures share one temporary folder, so a later run overwrites
 * those of an earlier one.
 */
#include "support/RoadAppFixture.h"

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace gatecrash::testing {

std::string RoadAppFixture::Output::Event(const std::string& event) const {
    const std::string marker = " " + event + " ";
    for (const std::string& line : lines)
        if (line.starts_with("frame ")) {
            // The marker has to begin at the first space after the frame number, so the same word
            // later in a line does not match. In "frame 12 win gold" both searches give 8 for
            // "win", and "gold" is returned.
            const std::size_t at = line.find(marker);
            if (at != std::string::npos && line.find(' ', 6) == at) return line.substr(at + marker.size());
        }
    return "";
}

RoadAppFixture::Output RoadAppFixture::Gatecrash(const std::string& arguments) {
    const auto outFile = folder / "stdout.txt";
    const auto errFile = folder / "stderr.txt";
    const std::string command =
        Quoted(GATECRASH_EXE) + " " + arguments + " >" + Quoted(outFile) + " 2>" + Quoted(errFile);
    const int status = std::system(command.c_str());
    Output output;
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(outFile);
    for (std::string line; std::getline(out, line);)
        output.lines.push_back(line);
    std::ifstream err(errFile);
    output.err.assign(std::istreambuf_iterator<char>(err), {});
    return output;
}

RoadAppFixture::Output RoadAppFixture::Play(const std::string& script) {
    const auto scriptFile = folder / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(scriptFile) << script;
    return Gatecrash("--headless --debug --frames 150 --seed 3 --data " + Quoted(data) + " --content " +
                     Quoted(GATECRASH_CONTENT_DIR) + " --input " + Quoted(scriptFile));
}

} // namespace gatecrash::testing
