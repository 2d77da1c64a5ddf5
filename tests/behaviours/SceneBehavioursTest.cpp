/*
 * Loads small scenes written as JSON to see which guarded objects outlive a scene change, then
 * exercises OpenURL, DepthTexture and NamePicker on objects or resources made by the test. The URL
 * in each guarded object tells the instances apart. Several of these pieces keep static state,
 * such as the loaded names, the content root and the URL launcher, so it has to be reset between
 * tests and whenever the names resource changes.
 */
#include "platform/assets/ContentRoot.h"
#include "platform/camera/Camera.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "support/SceneContentFixture.h"
#include "support/TempFolder.h"
#include "toolkit/DepthTexture.h"
#include "toolkit/NamePicker.h"
#include "toolkit/OnlyOne.h"
#include "toolkit/OpenURL.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace gatecrash::testing {
namespace {
using namespace platform;

// A kept object: an OnlyOne guarding the OpenURL beside it.
std::string Keeper(const std::string& id, const std::string& url) {
    // The guard refers to the OpenURL by the id of its own object, so `id` has to be the same in
    // both places and unique within a scene.
    return R"({ "id": ")" + id + R"(", "name": "Keeper", "components": [ { "type": "OpenURL", "url": ")" +
           url + R"(" }, { "type": "OnlyOne", "dontDestroyOnLoad": true, "_object": { "ref": ")" + id +
           R"(", "component": "OpenURL" } } ] })";
}

class OnlyOneTest : public SceneContentFixture {
protected:
    OnlyOneTest() {
        // Menu is index 0 with one keeper, Level is index 1 with two. The id "k" appears in both
        // scenes, so a matching id alone does not make two objects the same instance.
        UseScenes({{"Menu", R"({ "objects": [ )" + Keeper("k", "https://first.example") + " ] }"},
                   {"Level", R"({ "objects": [ )" + Keeper("k", "https://second.example") + R"(, )" +
                                 Keeper("k2", "https://third.example") + " ] }"}});
    }

    std::vector<OpenURL*> Kept() { return Scene().FindObjectsOfType<OpenURL>(); }
};

TEST_F(OnlyOneTest, TheFirstInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    SceneManager::Get().LoadScene(0);
    Step();
    ASSERT_EQ(Kept().size(), 1u);
    const Ref<OpenURL> first = Kept().front();
    // Going to Level brings two new copies, returning to Menu brings one, and the last load
    // repeats the first. The survivor must be the same object each time.
    for (const int scene : {1, 0, 1}) {
        SceneManager::Get().LoadScene(scene);
        Step(2);
        ASSERT_EQ(ActiveIndex(), scene);
        ASSERT_EQ(Kept().size(), 1u);
        EXPECT_EQ(Kept().front(), first.Get());
    }
    // The URL comes from Menu, which rules out a Level copy having taken the place of the first
    // instance.
    EXPECT_EQ(first->url, "https://first.example");
}

TEST_F(OnlyOneTest, CopiesCreatedTogetherKeepOneOfThem) {
    SceneManager::Get().LoadScene(1);
    Step(2);
    ASSERT_EQ(Kept().size(), 1u);
    // Both copies arrive in one load with no earlier instance. The test leaves open which of them
    // stays, but the one that does must be marked to survive.
    EXPECT_TRUE(Kept().front()->GetSceneObject().SurvivesLoad());
}

TEST_F(OnlyOneTest, WithoutAnObjectNothingIsRemoved) {
    SceneObject& a = Create("A");
    // `_object` is left unset, so there is nothing to guard: neither object is removed and neither
    // is marked to survive a load.
    a.AddComponent<OnlyOne>();
    SceneObject& b = Create("B");
    b.AddComponent<OnlyOne>();
    Step();
    EXPECT_EQ(Scene().FindObjectsOfType<OnlyOne>().size(), 2u);
    EXPECT_FALSE(a.SurvivesLoad());
}

class SceneBehavioursTest : public EngineFixture {
protected:
    ~SceneBehavioursTest() override {
        // The launcher set by the URL test holds a reference to a local vector. Resetting it here
        // keeps it from being called once that vector is gone.
        Application::ResetForTests();
        ContentRoot::Set({});
        NamePicker::names.clear();
    }

    // Points the content root at a folder whose "names" resource holds `text` (none for nullptr).
    void UseNames(const char* text) {
        std::filesystem::create_directories(content / "resources");
        // Binary mode writes the line ends exactly as given, which matters for the test that mixes
        // "\r\n" and "\n".
        if (text) std::ofstream(content / "resources" / "names.txt", std::ios::binary) << text;
        ContentRoot::Set(content.Path());
        // The names are cached in a static list, so without this the next draw would still use the
        // previous resource.
        NamePicker::names.clear();
    }

    TempFolder content{"gatecrash-names"};
};

TEST_F(SceneBehavioursTest, OpenUrlHandsItsUrlToThePlatform) {
    std::vector<std::string> opened;
    Application::SetUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto& link = Create("Link").AddComponent<OpenURL>();
    link.url = "https://example.com/store";
    // Called by name through the registry, so the method has to stay registered as "OpenUrl".
    EXPECT_TRUE(TypeRegistry::Invoke(link, "OpenUrl", {}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/store"});
}

TEST_F(SceneBehavioursTest, DepthTextureSwitchesItsCameraToDepthMode) {
    SceneObject& withCamera = Create("Camera");
    Camera& camera = withCamera.AddComponent<Camera>();
    auto& depth = withCamera.AddComponent<DepthTexture>();
    // The same component without a camera beside it must only log a warning.
    Create("Plain").AddComponent<DepthTexture>();
    Step();
    EXPECT_EQ(depth.cam.Get(), &camera);
    EXPECT_EQ(camera.depthTextureMode, DepthTextureMode::Depth);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "DepthTexture: 'Plain' has no camera"));
}

TEST_F(SceneBehavioursTest, NamePickerDrawsFromTheShippedNames) {
    ContentRoot::Set(GATECRASH_CONTENT_DIR);
    NamePicker::names.clear();
    const std::string name = NamePicker::GetRandomName();
    ASSERT_FALSE(NamePicker::names.empty());
    EXPECT_NE(std::find(NamePicker::names.begin(), NamePicker::names.end(), name), NamePicker::names.end());
    EXPECT_FALSE(NamePicker::names.back().empty()) << "the shipped list has no empty last line";

    const int all = static_cast<int>(NamePicker::names.size());
    const std::vector<std::string> picked = NamePicker::GetRandomNames(all);
    // Asking for as many names as there are must return each of them once. A set as large as the
    // list proves that none was drawn twice, and it also needs the shipped list to be free of
    // duplicates.
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), static_cast<std::size_t>(all));
    EXPECT_FALSE(Logs().HasErrors());
}

TEST_F(SceneBehavioursTest, NamePickerTakesEveryLineIncludingAnEmptyLastOne) {
    // Splits into "Ann", "Bo" and an empty third name: the "\r" is dropped, and the final line
    // break opens one more line.
    UseNames("Ann\r\nBo\n");
    std::set<std::string> seen;
    // With three equally likely names, the chance of missing a given one in 200 draws is
    // (2/3)^200, which is negligible.
    for (int i = 0; i < 200; ++i)
        seen.insert(NamePicker::GetRandomName());
    EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bo", ""}));

    const std::vector<std::string> three = NamePicker::GetRandomNames(3);
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()), seen);
}

TEST_F(SceneBehavioursTest, NamePickerAsksForTooManyNamesOrHasNoResource) {
    UseNames("Ann\nBo");
    // Two names cannot fill a request for three. The whole request is refused and no shorter list
    // is returned.
    EXPECT_TRUE(NamePicker::GetRandomNames(3).empty());
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Error,
        "Error : GetRandomNumbers : max - min should bigger than numberOfElement or equal !"));

    std::filesystem::remove(content / "resources" / "names.txt");
    // Without clearing the cache, "Ann" and "Bo" would still be served after the file is gone.
    NamePicker::names.clear();
    EXPECT_EQ(NamePicker::GetRandomName(), "");
    EXPECT_TRUE(NamePicker::GetRandomNames(1).empty());
    // One line for each of the two calls above: the missing resource is reported again on every
    // attempt.
    EXPECT_EQ(Logs().Count("NamePicker: the \"names\" resource is missing; no name to pick"), 2);
}

} // namespace
} // namespace gatecrash::testing
