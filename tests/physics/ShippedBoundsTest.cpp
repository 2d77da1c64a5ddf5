#include "platform/core/Core.h"
#include "platform/input/InputBackend.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"
#include "support/ShippedGameFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace gatecrash::testing {
namespace {

// The shipped game over a copy of its content, so that a test can spoil one value.
class ShippedBoundsTest : public ShippedGameFixture {
protected:
    ShippedBoundsTest() : ShippedGameFixture("gatecrash-bounds") {
        std::filesystem::copy(GATECRASH_CONTENT_DIR, content.Path(),
                              std::filesystem::copy_options::recursive);
    }

    nlohmann::json Read(const std::string& file) {
        return nlohmann::json::parse(std::ifstream(content / file));
    }
    void Write(const std::string& file, const nlohmann::json& json) { std::ofstream(content / file) << json; }

    void Start() {
        runtime = std::make_unique<platform::GameRuntime>(
            platform::GameRuntime::Options{content.Path(), true, 7, nullptr, false, nullptr});
        runtime->Scenes().LoadScene(0);
    }

    TempFolder content{"gatecrash-bounds-content"};
};

// Bullet's broadphase freed memory it never allocated (btDbvt, under ASan) once the start piece's surface was
// scaled by 1e15 and the scene reloaded.
TEST_F(ShippedBoundsTest, AHugeColliderScaleOnTheStartChunkIsRefusedAcrossReloads) {
    nlohmann::json start = Read("bundles/chunks/Start.json");
    nlohmann::json& surface = start["objects"][0]["children"][0]["children"][0]["children"][0];
    ASSERT_EQ(surface["name"], "Surface");
    surface["transform"]["scale"] = {1e15, 1e15, 1e15};
    Write("bundles/chunks/Start.json", start);

    platform::LogCapture logs;
    Start();
    RunUntil(0.5f);
    for (float until : {1.0f, 1.5f}) {
        runtime->Scenes().LoadScene(1);
        RunUntil(until);
    }
    EXPECT_EQ(runtime->Scenes().ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(
        logs.Count("BoxCollider on 'Surface': world scale (1e+15, 1e+15, 1.2e+16) is not finite or beyond "
                   "10000; using 1; the previous value is kept"),
        3);
}

} // namespace
} // namespace gatecrash::testing
