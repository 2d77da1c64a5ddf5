// libFuzzer harness for the scene and template loader: any input must be refused cleanly or loaded, and what
// is loaded must save to a document that loads again into the same objects.
#include "DataTestComponents.h"

#include "platform/core/Core.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
using namespace gatecrash::platform;

// Euler angles are not unique near gimbal lock, so saved angles may differ while the rotation is the same.
void DropAngles(nlohmann::json& node) {
    if (node.is_object()) {
        node.erase("euler");
        for (auto& [key, value] : node.items())
            DropAngles(value);
    } else if (node.is_array()) {
        for (auto& value : node)
            DropAngles(value);
    }
}

nlohmann::json SaveWithoutAngles(Scene& scene) {
    nlohmann::json saved = SceneData::SaveScene(scene);
    DropAngles(saved);
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetSink([](LogLevel, std::string_view) {}), true);
    (void)quiet;
    gatecrash::testing::ResetDataTestState();
    Engine engine;
    std::optional<Template> parsed =
        SceneData::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.json");
    if (!parsed) return 0;
    SceneData::Load(*parsed, engine.GetScene());
    if (parsed->RootCount() == 1) Instantiate(*parsed);
    engine.StepFrames(2);

    nlohmann::json saved = SceneData::SaveScene(engine.GetScene());
    std::optional<Template> again = SceneData::FromJson(saved, "saved.json");
    if (!again) std::abort(); // a saved scene must load again
    DropAngles(saved);
    engine.GetScene().Clear();
    SceneData::Load(*again, engine.GetScene());
    if (SaveWithoutAngles(engine.GetScene()) != saved) std::abort(); // and hold the same objects
    return 0;
}
