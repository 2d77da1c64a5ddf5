/*
 * Checks how a level's first chunk kind decides which style it is played in. Each test builds a
 * road, then a path, then the style component, whose activation makes the choice. The order
 * matters because the path step stores the join that the crowd style is given. Results are read
 * from the current style's name, the active flags of two stand-alone actors, the hint text and the
 * log.
 */
#include "flow/LevelStyle.h"
#include "platform/spline/SplineAnchor.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineJoin.h"
#include "platform/ui/Text.h"
#include "road/ChunkManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gatecrash::testing {
namespace {

using platform::SceneObject;

// A road that names its first chunk kind, a train style that needs a joined path, and the solo fallback.
class LevelStyleTest : public EngineFixture {
protected:
    void Road(const char* firstKind) {
        SceneObject& object = Create("Road");
        // The object stays inactive until the component's fields are filled, so activation finds
        // the chunk kind already in place. Path and Style follow the same pattern.
        object.SetActive(false);
        auto& road = object.AddComponent<ChunkManager>();
        road.initializeWay = ChunkManager::InitializeWay::Stop;
        road.orders = {ChunkManager::ChunksOrder({ChunkType(firstKind)})};
        object.SetActive(true);
    }

    // With `anchors`, the path joins through two anchors.
    void Path(bool anchors) {
        // This object is the join's source. Without anchors it has no children, so the join
        // component exists but has nothing to join; with them it gets two, at z 0 and z 10.
        SceneObject& built = Create("Built");
        for (float z : {0.0f, 10.0f}) {
            if (!anchors) break;
            SceneObject& anchor = Create("Anchor", &built.GetTransform());
            anchor.GetTransform().SetPosition({0, 0, z});
            anchor.AddComponent<platform::SplineAnchor>();
        }
        SceneObject& path = Create("Path");
        path.SetActive(false);
        path.AddComponent<platform::SplineComputer>();
        join = &path.AddComponent<platform::SplineJoin>();
        join->source = &built.GetTransform();
        path.SetActive(true);
    }

    // Call Path first: `join` is copied into the crowd style here, and is still null if no path
    // was built.
    LevelStyle& Style() {
        SceneObject& object = Create("Style");
        object.SetActive(false);
        auto& style = object.AddComponent<LevelStyle>();
        LevelStyle::Style crowd;
        crowd.name = "Crowd";
        crowd.kinds = {"Gates"};
        crowd.actors = {&train};
        crowd.path = join;
        // Just the crowd style asks for a path; the solo one leaves the default, which lets it
        // serve as the fallback when the path is missing.
        crowd.needsPath = true;
        LevelStyle::Style solo;
        solo.name = "Solo";
        solo.kinds = {"Mobs"};
        solo.actors = {&body};
        style.styles = {crowd, solo};
        style.levelHints = {"Tap to jump"};
        style.lessonText = &Create("Lesson").AddComponent<platform::Text>();
        object.SetActive(true);
        return style;
    }

    // Solo must be in force in every respect: its name is current, its actor is on, the crowd's
    // actor is off, and the reason is logged as an error.
    void ExpectSolo(const char* error) {
        EXPECT_EQ(LevelStyle::Current(), "Solo");
        EXPECT_FALSE(train.ActiveSelf());
        EXPECT_TRUE(body.ActiveSelf());
        EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error, error));
    }

    // Both actors start switched off, so one found active later was switched on by the style.
    SceneObject& train = Inactive("Train");
    SceneObject& body = Inactive("Body");
    platform::SplineJoin* join = nullptr;

private:
    SceneObject& Inactive(const char* name) {
        SceneObject& object = Create(name);
        object.SetActive(false);
        return object;
    }
};

TEST_F(LevelStyleTest, TheFirstChunkKindPicksTheStyleAndSwitchesOnOnlyItsActors) {
    Road("Gates");
    Path(true);
    const LevelStyle& style = Style();
    EXPECT_EQ(LevelStyle::Current(), "Crowd");
    EXPECT_TRUE(train.ActiveSelf());
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_EQ(style.lessonText->text, "Tap to jump") << "level 1 shows its own hint while it is played";
    EXPECT_FALSE(Logs().HasErrors());
}

// The chunk kind is the same as in the test above, so the missing anchors alone cause the
// fallback.
TEST_F(LevelStyleTest, ACrowdLevelWithoutAJoinedPathIsPlayedSoloWithAnError) {
    Road("Gates");
    Path(false);
    Style();
    ExpectSolo("LevelStyle: the Crowd level cannot be played; playing Solo");
}

TEST_F(LevelStyleTest, AKindNoStyleOwnsIsPlayedSoloWithAnError) {
    // Neither style lists this kind. The path is complete here, which leaves the unknown kind as
    // the one reason for the error.
    Road("Lava");
    Path(true);
    Style();
    ExpectSolo("LevelStyle: no style owns the chunk kind 'Lava'; playing Solo");
}

} // namespace
} // namespace gatecrash::testing
