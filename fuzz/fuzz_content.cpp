// libFuzzer harness for the whole game over spoilt content. The input is not content itself but a list of
// structural edits to the shipped content (numbers pushed to extremes, references swapped, objects
// duplicated, fields dropped), so every run stays close to a real level. The edited content is played for a
// few hundred frames with a scripted player and two reloads; any crash, hang or sanitizer report is a
// finding.
#include "platform/core/Core.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int FRAMES = 300;
constexpr int RELOAD_EVERY = 100;
constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int MAX_EDITS = 8;

// Starts, steers both ways, wins (W) and presses the outcome screen's button, then loses (E).
constexpr const char* SCRIPT = "0.3 tap 640 360\n"
                               "0.5 down 640 360\n0.7 move 1000 360\n0.9 move 200 360\n1.1 up\n"
                               "1.3 key W\n1.8 tap 640 280\n2.2 tap 640 360\n2.6 key E\n3.2 tap 640 280\n";

struct ContentFile {
    fs::path relative;
    json document;
};

const fs::path& Source() {
    static const fs::path source = GATECRASH_CONTENT_DIR;
    return source;
}

// Every JSON file of the shipped content, read once.
const std::vector<ContentFile>& Pristine() {
    static const std::vector<ContentFile> files = [] {
        std::vector<ContentFile> read;
        for (const auto& entry : fs::recursive_directory_iterator(Source()))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                read.push_back(
                    {entry.path().lexically_relative(Source()), json::parse(std::ifstream(entry.path()))});
        return read;
    }();
    return files;
}

// A folder of this process's own holding a full copy of the content, overwritten by each run.
const fs::path& Work() {
    static const fs::path work = [] {
        const fs::path folder =
            fs::temp_directory_path() / ("gatecrash-fuzz-content-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::copy(Source(), folder / "content", fs::copy_options::recursive);
        std::atexit([] { fs::remove_all(Work()); });
        return folder;
    }();
    return work;
}

void Collect(json& node, std::vector<json*>& out) {
    out.push_back(&node);
    if (node.is_structured())
        for (json& child : node)
            Collect(child, out);
}

template <class Keep> std::vector<json*> Nodes(std::vector<ContentFile>& files, std::size_t file, Keep keep) {
    std::vector<json*> all;
    Collect(files[file].document, all);
    std::erase_if(all, [&](const json* node) { return !keep(*node); });
    return all;
}

json* Pick(FuzzedDataProvider& in, const std::vector<json*>& nodes) {
    return nodes.empty() ? nullptr : nodes[in.ConsumeIntegralInRange<std::size_t>(0, nodes.size() - 1)];
}

json Extreme(FuzzedDataProvider& in) {
    const json values[] = {0,
                           -1,
                           1e15,
                           -1e15,
                           3.4e38,
                           -3.4e38,
                           1e-38,
                           1e300,
                           std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::min(),
                           4294967296.0,
                           "NaN",
                           "Infinity",
                           "-Infinity"};
    return values[in.ConsumeIntegralInRange<std::size_t>(0, std::size(values) - 1)];
}

bool IsNumeric(const json& node) {
    return node.is_number() ||
           (node.is_array() && !node.empty() &&
            std::all_of(node.begin(), node.end(), [](const json& n) { return n.is_number(); }));
}

bool IsReference(const json& node) {
    return node.is_object() && (node.contains("ref") || (node.contains("bundle") && node.contains("asset")));
}

void Edit(FuzzedDataProvider& in, std::vector<ContentFile>& files) {
    const std::size_t file = in.ConsumeIntegralInRange<std::size_t>(0, files.size() - 1);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: // a number, or every number of a vector (positions, scales, colours) at once
        if (json* target = Pick(in, Nodes(files, file, IsNumeric))) {
            const json extreme = Extreme(in);
            if (target->is_array())
                std::fill(target->begin(), target->end(), extreme);
            else
                *target = extreme;
        }
        break;
    case 1: { // with a reference from any file, so templates may come to name each other or themselves
        json* a = Pick(in, Nodes(files, file, IsReference));
        json* b =
            Pick(in, Nodes(files, in.ConsumeIntegralInRange<std::size_t>(0, files.size() - 1), IsReference));
        if (a && b) std::swap(*a, *b);
        break;
    }
    case 2:
        if (json* list =
                Pick(in, Nodes(files, file, [](const json& n) { return n.is_array() && !n.empty(); }))) {
            const json copy = (*list)[in.ConsumeIntegralInRange<std::size_t>(0, list->size() - 1)];
            list->insert(list->begin() + in.ConsumeIntegralInRange<long>(0, static_cast<long>(list->size())),
                         copy);
        }
        break;
    default:
        if (json* object =
                Pick(in, Nodes(files, file, [](const json& n) { return n.is_object() && !n.empty(); }))) {
            auto field = object->begin();
            std::advance(field, in.ConsumeIntegralInRange<long>(0, static_cast<long>(object->size()) - 1));
            object->erase(field);
        }
    }
}

void Write(const std::vector<ContentFile>& files) {
    for (const ContentFile& file : files)
        std::ofstream(Work() / "content" / file.relative) << file.document;
}

void Play(std::int32_t seed) {
    using namespace gatecrash::platform;
    GameRuntime runtime(GameRuntime::Options{Work() / "content", true, seed, ScriptedInput::Parse(SCRIPT), false, nullptr});
    runtime.Scenes().LoadScene(0);
    for (int frame = 1; frame <= FRAMES; ++frame) {
        runtime.GetEngine().Frame(FRAME_TIME);
        if (frame % RELOAD_EVERY == 0) runtime.Scenes().LoadScene(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        gatecrash::platform::Log::SetSink([](gatecrash::platform::LogLevel, std::string_view) {});
        gatecrash::platform::Application::SetDataFolderOverride(Work() / "data");
        return true;
    }();
    (void)ready;
    FuzzedDataProvider in(data, size);
    std::vector<ContentFile> files = Pristine();
    const int edits = in.ConsumeIntegralInRange(1, MAX_EDITS);
    for (int i = 0; i < edits && in.remaining_bytes() > 0; ++i)
        Edit(in, files);
    Write(files);
    Play(in.ConsumeIntegral<std::int32_t>());
    return 0;
}
