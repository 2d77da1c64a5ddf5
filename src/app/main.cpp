/*
 * Turns the command line into option structs and hands control to one run mode, whose result
 * becomes the exit code. The docs commands are tested first, then the validate and bot
 * subcommands, and what remains is a rendered or a headless run. Defaults are filled in before
 * parsing, so an option given on the command line replaces them.
 */
#include "app/BotRun.h"
#include "app/DocsCommands.h"
#include "app/HeadlessRun.h"
#include "app/RenderedRun.h"
#include "app/Validate.h"
#include "flow/DebugControls.h"
#include "platform/assets/ContentRoot.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    using gatecrash::HeadlessRun;
    HeadlessRun::Options options;
    // Must be set before the options are registered: the help text captures its value as a
    // default, and validateRoot and bot start from copies of it.
    options.contentRoot = gatecrash::platform::ContentRoot::FromEnvironment(GATECRASH_CONTENT_DIR);
    bool headless = false;
    std::string input;

    CLI::App app{
        "Gatecrash: a 3D runner game. Headless play runs the start-up scene and the game scene after it, "
        "feeds an input script and prints one line per game event."};
    app.add_flag("--headless", headless,
                 "Run without a window, printing game events (default: windowed play)");
    app.add_option("--data", options.dataFolder,
                   "Data folder for the prefs store and analytics.jsonl "
                   "(default: $GATECRASH_DATA, else $XDG_DATA_HOME/gatecrash)");
    app.add_option("--seed", options.seed, "Seed of the global random generator, so a run can be repeated")
        ->capture_default_str();
    app.add_option("--input", input, "Input script to replay (format in README.md); none: no input")
        ->check(CLI::ExistingFile);
    app.add_option("--frames", options.frames, "Number of frames to run")->capture_default_str();
    app.add_option("--frame-time", options.frameTime, "Length of one frame in seconds")
        ->capture_default_str();
    app.add_option("--content", options.contentRoot,
                   "Content folder (scenes, bundles, resources, build.json)")
        ->capture_default_str();
    app.add_option("--scene", options.startScene, "Build index of the scene to start in")
        ->capture_default_str();
    app.add_option("--level", options.level,
                   "Play level N from the in-memory progress of a player who won every level before it "
                   "(nothing is stored)");
    bool debug = false;
    app.add_flag("--debug", debug, "Debug keys: W wins the level, E loses it, R reloads the game scene");
    // This copy is made before parsing, so `--content` does not change it; the validate command
    // uses its own argument or else this default.
    std::filesystem::path validateRoot = options.contentRoot;
    CLI::App* validate = app.add_subcommand(
        "validate",
        "Check a content folder (scenes, templates, the road catalogue); prints each problem with its "
        "file, or \"ok\"");
    validate->add_option("content-dir", validateRoot, "Content folder to check")->capture_default_str();
    const gatecrash::DocsCommands docs(app);
    gatecrash::BotRun::Options bot{options.contentRoot};
    CLI::App* botCommand = gatecrash::BotRun::AddCommand(app, bot);
    gatecrash::RenderedRun::Settings rendered;
    gatecrash::RenderedRun::AddOptions(app, rendered);
    // The macro returns from main on a help request or a parse error, so the code below runs only
    // with a fully parsed command line.
    CLI11_PARSE(app, argc, argv);

    if (docs.Chosen()) return docs.Run(std::cout, std::cerr);
    if (*validate) return gatecrash::Validate(validateRoot, std::cout).Run();
    if (*botCommand) return gatecrash::BotRun(std::move(bot), std::cout, std::cerr).Run();

    // Copied only now because parsing is what fills `input`; it stays empty when no script was
    // given.
    options.inputScript = input;
    gatecrash::DebugControls::keysEnabled = debug;
    // An offscreen request wins over `--headless`: with both, the rendered run is used. Without
    // `--headless` the run is rendered in any case.
    if (!headless || gatecrash::RenderedRun::Offscreen(rendered))
        return gatecrash::RenderedRun(std::move(options), std::move(rendered), std::cout, std::cerr).Run();
    return HeadlessRun(std::move(options), std::cout, std::cerr).Run();
}
