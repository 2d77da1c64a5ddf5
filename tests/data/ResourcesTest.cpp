/*
 * Checks how resources are looked up by a path without extension, read as text, JSON or a typed
 * record, and refused when the path or a symlink would lead outside. A failed load is judged
 * twice: by its empty result and by what it logged, with an error for a refused path or a bad
 * record and a warning for a missing file. Records list their members in Reflect, which ties each
 * one to a JSON name. The last test leaves files alone and checks where the content root itself
 * comes from.
 */
#include "DataTestComponents.h"

#include "platform/assets/ContentRoot.h"
#include "platform/assets/Resources.h"
#include "support/DataFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace gatecrash::testing {
namespace {
using namespace platform;

const std::filesystem::path CONTENT = std::filesystem::path(GATECRASH_TEST_DATA_DIR) / "fixtures" / "content";

enum class DataTestBanner { Banner = 0, SmartBanner = 1, Adaptive = 2 };

struct DataTestConfig {
    std::string Name;
    // The resource test expects 12.5 here after loading, so a loader that left every field at its
    // default would be caught.
    float InterstitialInterval = 20;
    int GameFinishCount = 3;
    DataTestBanner bannerType = DataTestBanner::Adaptive;
    std::vector<DataTestStep> steps;

    // The names given here are the JSON keys, and they also turn up in error paths such as
    // "/GameFinishCount". The member's type decides what is accepted: text for the int is refused,
    // not converted.
    void Reflect(FieldVisitor& v) {
        Field(v, "Name", Name);
        Field(v, "InterstitialInterval", InterstitialInterval);
        Field(v, "GameFinishCount", GameFinishCount);
        Field(v, "bannerType", bannerType);
        Field(v, "steps", steps);
    }
};

// A record loaded on its own has no scene objects to point at, so the loader is expected to refuse
// a reference in it.
struct DataTestRefRecord {
    Ref<SceneObject> target;
    void Reflect(FieldVisitor& v) { Field(v, "target", target); }
};

class ResourcesTest : public DataFixture {
protected:
    ResourcesTest() : DataFixture(CONTENT) {}
};

} // namespace
} // namespace gatecrash::testing

GATECRASH_ENUM_NAMES(gatecrash::testing::DataTestBanner, {"Banner", 0}, {"SmartBanner", 1}, {"Adaptive", 2});

namespace gatecrash::testing {
namespace {

TEST_F(ResourcesTest, TextAndJsonResourcesAreFoundByPathWithoutExtension) {
    // An empty optional never equals a string, so a failed load fails this comparison too.
    EXPECT_EQ(Resources::LoadText("names"), "Ann\nBob\n");
    auto json = Resources::LoadJson("QELSDK/QELSDKConfig");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["Name"], "Gatecrash");
    // A JSON resource is text too.
    EXPECT_NE(Resources::LoadText("QELSDK/QELSDKConfig").value_or("").find("\"Gatecrash\""),
              std::string::npos);
}

TEST_F(ResourcesTest, ARecordIsFilledFromItsResourceAndKeepsDefaultsForWhatIsLeftOut) {
    std::optional<DataTestConfig> config = Resources::LoadRecord<DataTestConfig>("QELSDK/QELSDKConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Name, "Gatecrash");
    EXPECT_EQ(config->InterstitialInterval, 12.5f);
    EXPECT_EQ(config->GameFinishCount, 3);
    // Differs from the default, Adaptive, so the value must have been read.
    EXPECT_EQ(config->bannerType, DataTestBanner::SmartBanner);
    ASSERT_EQ(config->steps.size(), 1u);
    EXPECT_EQ(config->steps[0].label, "first");
    EXPECT_EQ(config->steps[0].count, 1);
}

TEST_F(ResourcesTest, ABadRecordResourceIsReportedAndAnswersNothing) {
    WriteContent("resources/bad.json", R"({ "GameFinishCount": "three" })");
    WriteContent("resources/list.json", R"([1, 2])");
    EXPECT_FALSE(Resources::LoadRecord<DataTestConfig>("bad"));
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Error, (ContentPath() / "resources/bad.json").string() +
                                             ": /GameFinishCount: expected a whole number, got a string"));
    // The fault lies in the top-level value itself, so the reported path is just "/".
    EXPECT_FALSE(Resources::LoadRecord<DataTestConfig>("list"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, (ContentPath() / "resources/list.json").string() +
                                                     ": /: expected an object of fields"));
    WriteContent("resources/ref.json", R"({ "target": { "ref": "x" } })");
    EXPECT_FALSE(Resources::LoadRecord<DataTestRefRecord>("ref"));
    // Looks only at the newest log line, so the refusal must be the last thing that load logs.
    EXPECT_NE(Logs().Lines().back().text.find("/target: expected no reference here"), std::string::npos);
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheResourcesFolderAreRefused) {
    // Lies in the content folder but beside resources, exactly where "../secret" would lead. The
    // file exists, so the refusal is not merely a missing file.
    WriteContent("secret.txt", "not a resource");
    for (std::string path : {"../secret", "/etc/passwd", "QELSDK\\QELSDKConfig", "QELSDK/../names", "",
                             "names/", "./names", "C:names"}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so an error from an earlier path cannot satisfy the checks.
        LogCapture logs;
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_TRUE(logs.HasErrors());
        EXPECT_NE(logs.Lines().back().text.find("Refused to load resource"), std::string::npos);
    }
}

// A symlink inside the content folder is followed only while it stays inside.
TEST_F(ResourcesTest, SymlinksLeadingOutOfTheContentFolderOrRoundInALoopAreRefused) {
    TempFolder outside{"gatecrash-outside"};
    std::ofstream(outside / "secret.txt") << "outside";
    std::filesystem::create_symlink(outside / "secret.txt", ContentPath() / "resources" / "leak.txt");
    // A link to a whole folder: "away/secret" has no suspicious part in its text, so only
    // resolving it shows that it leaves.
    std::filesystem::create_symlink(outside.Path(), ContentPath() / "resources" / "away");
    // The target is relative to the link's own folder, so this link points at itself.
    std::filesystem::create_symlink("loop.txt", ContentPath() / "resources" / "loop.txt");
    std::filesystem::create_symlink("names.txt", ContentPath() / "resources" / "alias.txt");
    for (const char* path : {"leak", "away/secret"}) {
        SCOPED_TRACE(path);
        LogCapture logs;
        EXPECT_FALSE(Resources::LoadText(path));
        ASSERT_TRUE(logs.HasErrors());
        EXPECT_NE(logs.Lines().back().text.find("does not resolve to a place inside the content folder"),
                  std::string::npos);
    }
    EXPECT_FALSE(Resources::LoadText("loop"));
    EXPECT_EQ(Resources::LoadText("alias"), Resources::LoadText("names"));
}

TEST_F(ResourcesTest, AMissingResourceIsAWarning) {
    EXPECT_FALSE(Resources::LoadText("nothing/here"));
    EXPECT_FALSE(Logs().HasErrors());
    EXPECT_EQ(Logs().Lines().back().level, LogLevel::Warning);
}

TEST(ContentRootTest, TheRootComesFromTheSettingThenTheEnvironment) {
    ContentRoot::Set("/tmp/set-root");
    EXPECT_EQ(ContentRoot::Get(), "/tmp/set-root");
    // An empty path clears the setting; otherwise the calls to Get below would still answer
    // "/tmp/set-root".
    ContentRoot::Set({});
    {
        const ScopedEnvironment environment{{"GATECRASH_CONTENT", "/tmp/env-root"}};
        EXPECT_EQ(ContentRoot::Get(), "/tmp/env-root");
        EXPECT_EQ(ContentRoot::FromEnvironment("/built/content"), "/tmp/env-root");
    }
    const ScopedEnvironment environment{{"GATECRASH_CONTENT", std::nullopt}};
    // With the variable unset, FromEnvironment falls back to its argument, while Get falls back to
    // "content".
    EXPECT_EQ(ContentRoot::FromEnvironment("/built/content"), "/built/content");
    EXPECT_EQ(ContentRoot::Get(), "content");
}

} // namespace
} // namespace gatecrash::testing
