/*
 * Tests how asset bundles are initialized, listed, loaded, instantiated and reloaded, against a
 * small content tree of JSON templates. Each successful LoadTemplate takes a hold on a shared
 * template and Release gives one back, so the tests follow both the returned pointers and the
 * number of holds. Some tests rewrite a template file between loads to see whether the next load
 * reads the disk or answers from memory. Initialization is spread over frames, which the test
 * advances with Step.
 */
#include "DataTestComponents.h"

#include "platform/assets/AssetBundles.h"
#include "platform/assets/AsyncOperation.h"
#include "support/DataFixture.h"

#include <chrono>

namespace gatecrash::testing {
namespace {
using namespace platform;

const std::filesystem::path CONTENT = std::filesystem::path(GATECRASH_TEST_DATA_DIR) / "fixtures" / "content";
const AssetReference CHUNK{"road", "Chunk"};

class AssetBundlesTest : public DataFixture {
protected:
    // The test components keep static state that outlives a test, so it is cleared for each one.
    AssetBundlesTest() : DataFixture(CONTENT) { ResetDataTestState(); }

    // This initializer runs after the DataFixture base is built and before the constructor body.
    AssetBundles& bundles = InstallBundles();
};

TEST_F(AssetBundlesTest, InitializationCompletesOverLaterFramesWithRisingProgress) {
    auto operation = bundles.Initialize(true);
    // A second call while the first is running joins the same operation and does not start
    // another.
    EXPECT_EQ(bundles.Initialize(true), operation);
    std::vector<float> progress;
    // The limit of 10 frames turns an operation that never ends into a failed assertion instead of
    // a hang.
    for (int frame = 0; frame < 10 && !operation->IsDone(); ++frame) {
        EXPECT_FALSE(bundles.IsInitialized());
        progress.push_back(operation->Progress());
        Step();
    }
    ASSERT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_TRUE(bundles.IsInitialized());
    // Progress is sampled before each Step, so three samples mean that the third Step finished the
    // work. The value after completion is not in the list.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(bundles.Bundles(), (std::vector<std::string>{"props", "road"}));
    // Listing goes by what is in the bundle and does not parse it: Bad and TwoRoots are listed
    // although loading them fails.
    EXPECT_EQ(bundles.Assets("road"), (std::vector<std::string>{"Bad", "Chunk", "TwoRoots"}));
    EXPECT_TRUE(bundles.Assets("nothing").empty());
}

TEST_F(AssetBundlesTest, ATemplateIsReadOnceAndFreedWhenEveryLoadIsReleased) {
    const Template* first = bundles.LoadTemplate(CHUNK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bundles.LoadTemplate(CHUNK), first);
    // Two loads are held at this point. Initialize is not called in this test, unlike in the
    // auto-reload test, so the edit must stay unseen until the last hold is released.
    WriteContent("bundles/road/Chunk.json", R"({ "objects": [ { "name": "Rewritten" } ] })");

    bundles.Release(CHUNK);
    EXPECT_EQ(bundles.LoadTemplate(CHUNK), first) << "still held by one load";
    // The holds go from 2 to 1 with the earlier release, back to 2 with the load after it, and to
    // 0 with this pair. The next load therefore reads the file again.
    bundles.Release(CHUNK);
    bundles.Release(CHUNK);
    const Template* reread = bundles.LoadTemplate(CHUNK);
    ASSERT_NE(reread, nullptr);
    // Checks the name and not the address, since a new template may be placed where the freed one
    // was.
    EXPECT_EQ(reread->Objects().front().name, "Rewritten");
    bundles.Release(CHUNK);
    // One release too many: it logs a warning and must do no other harm.
    bundles.Release(CHUNK);
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Warning, "Release of asset 'Chunk' of bundle 'road', which is not loaded"));
}

TEST_F(AssetBundlesTest, InstantiateCreatesTheTemplatesObjects) {
    SceneObject& parent = Create("Road");
    SceneObject* chunk = bundles.Instantiate(CHUNK, &parent.GetTransform());
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->GetTransform().Parent(), &parent.GetTransform());
    // With a parent and no position given, the template's own local position is kept.
    EXPECT_EQ(chunk->GetTransform().LocalPosition(), Vector3(0, 0, 5));
    SceneObject* box = bundles.Instantiate({"props", "Box"}, Vector3(4, 0, 0), Quaternion::Identity());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform().Position(), Vector3(4, 0, 0));
    // DataTestCounter starts value at 0, so 2 can only have come from the template.
    EXPECT_EQ(box->GetComponent<DataTestCounter>()->value, 2);
}

TEST_F(AssetBundlesTest, MissingBadAndUnsafeReferencesAnswerNullWithAnError) {
    // The first four cases pass the name check and fail on lookup or parsing. The rest contain a
    // separator, are "..", or are empty, and are refused by name so that a reference cannot lead
    // out of its bundle's folder.
    const std::vector<std::pair<AssetReference, std::string>> cases = {
        {{"road", "Nope"}, "No asset 'Nope' of bundle 'road'"},
        {{"nobundle", "Chunk"}, "No asset 'Chunk' of bundle 'nobundle'"},
        {{"road", "Bad"}, "/objects/0/components/0/count: expected a whole number, got a string"},
        {{"road", "TwoRoots"}, "expected one root object in a template, found 2"},
        {{"road", "../road/Chunk"}, "bundle and asset names must be single names"},
        {{"..", "Chunk"}, "bundle and asset names must be single names"},
        {{"road/x", "Chunk"}, "bundle and asset names must be single names"},
        {{"road", "sub\\Chunk"}, "bundle and asset names must be single names"},
        {{"road", "/etc/passwd"}, "bundle and asset names must be single names"},
        {{"", ""}, "bundle and asset names must be single names"},
    };
    for (const auto& [reference, fragment] : cases) {
        SCOPED_TRACE(reference.bundle + " / " + reference.asset);
        // A fresh capture per case keeps an earlier case's error from satisfying the checks below.
        LogCapture logs;
        EXPECT_EQ(bundles.LoadTemplate(reference), nullptr);
        EXPECT_EQ(bundles.Instantiate(reference, nullptr), nullptr);
        ASSERT_TRUE(logs.HasErrors());
        // Reads the last line, so the expected message must be the final thing logged after both
        // attempts.
        EXPECT_NE(logs.Lines().back().text.find(fragment), std::string::npos) << logs.Lines().back().text;
    }
    EXPECT_EQ(Scene().ObjectCount(), 0u);
}

TEST_F(AssetBundlesTest, AutoReloadReadsAChangedTemplateAgainAndKeepsTheOldOneWhileLent) {
    bundles.Initialize(true);
    const Template* first = bundles.LoadTemplate(CHUNK);
    ASSERT_NE(first, nullptr);
    // File times can be coarse; the edits are stamped later explicitly.
    WriteContent("bundles/road/Chunk.json", R"({ "objects": [ { "name": "Edited" } ] })");
    std::filesystem::last_write_time(ContentPath() / "bundles/road/Chunk.json",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));

    const Template* second = bundles.LoadTemplate(CHUNK);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Objects().front().name, "Edited");
    // The load behind first was never released, so its template must stay readable although newer
    // loads get another one.
    EXPECT_EQ(first->Objects().front().name, "Chunk") << "the first load still holds the old version";

    WriteContent("bundles/road/Chunk.json", "{ broken");
    // Ten seconds ahead, where the previous edit used five, so this version differs in time from
    // the one already loaded.
    std::filesystem::last_write_time(ContentPath() / "bundles/road/Chunk.json",
                                     std::filesystem::file_time_type::clock::now() +
                                         std::chrono::seconds(10));
    // The broken file is reported as an error, but the caller still gets a usable template.
    EXPECT_EQ(bundles.LoadTemplate(CHUNK), second) << "a bad edit keeps the version that worked";
    EXPECT_TRUE(Logs().HasErrors());
}

} // namespace
} // namespace gatecrash::testing
