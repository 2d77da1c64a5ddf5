/*
 * Checks the selection spaces that hand out indexes from a range, in an order that shifts from
 * level to level. A space keeps its definition under keys starting with "Selector" and its
 * position, a start and a stride, under keys starting with its tag. Requests are computed from
 * that position, and a commit or an explicit save moves the start by one, wrapping to 0 with a
 * larger stride. Tests often write the position straight to the store to begin in the middle of a
 * walk, which has to happen before the first request.
 */
#include "support/RoadFixture.h"

#include <tuple>

using namespace gatecrash;
using Space = FixedSelectionManager::SelectionClass;

namespace {

class FixedSelectionTest : public gatecrash::testing::RoadFixture {
protected:
    static constexpr const char* TAG = "space";

    // A game-scene load with a selection manager and no road.
    FixedSelectionManager& LoadSelection() {
        // Building no road also keeps the chunk order's own space out of the manager, which the
        // checks on the size of selectionClasses rely on.
        LoadRoad([](ChunkManager& chunks) { chunks.initializeWay = ChunkManager::InitializeWay::Stop; });
        return Selection();
    }
    Space& Open(int min, int max, bool unique = false, bool autoSave = true) {
        return Selection().CreateNew(TAG, min, max, unique, autoSave, false);
    }
    void StorePosition(int start, int stride) {
        Store().SetInt(std::string(TAG) + "currentSelectionIndex", start);
        Store().SetInt(std::string(TAG) + "selectionIndexSpace", stride);
    }
    std::pair<int, int> StoredPosition() {
        // A result of -1 means the key is absent, not that -1 was stored.
        return {Store().GetInt(std::string(TAG) + "currentSelectionIndex", -1),
                Store().GetInt(std::string(TAG) + "selectionIndexSpace", -1)};
    }
};

TEST_F(FixedSelectionTest, RangeOfThreeWalksOneStartPerCommitAndWrapsToStrideTwo) {
    struct Run {
        int firstValue;
        std::pair<int, int> storedAfterCommit;
    };
    // The stride is not written until the start first wraps, hence -1 in the first two rows. The
    // third commit takes the start from 2 to 0 and stores stride 2.
    const Run runs[] = {{0, {1, -1}}, {1, {2, -1}}, {2, {0, 2}}, {0, {1, 2}}};
    for (const Run& run : runs) {
        LoadSelection();
        EXPECT_EQ(Open(0, 3).GetValue(true), run.firstValue);
        Win();
        EXPECT_EQ(StoredPosition(), run.storedAfterCommit);
    }
}

TEST_F(FixedSelectionTest, StrideTwoRequestsStepByTwoModuloTheRange) {
    for (int start = 0; start < 3; ++start) {
        LoadSelection();
        StorePosition(start, 2);
        Space& space = Open(0, 3);
        const std::vector<int> values = {space.GetValue(true), space.GetValue(true), space.GetValue(true)};
        // From start 2 the values are 2, 4 mod 3 = 1 and 6 mod 3 = 0, so stride 2 still visits the
        // whole range once.
        EXPECT_EQ(values, (std::vector<int>{start, (start + 2) % 3, (start + 4) % 3})) << "start " << start;
        EXPECT_EQ(space.RequestIndex(), 3);
    }
}

TEST_F(FixedSelectionTest, StoredDefinitionWinsUnlessRecreated) {
    LoadSelection();
    Open(0, 4);
    LoadSelection();
    // The definition stored by the earlier load wins over the arguments, so the range stays at 4.
    EXPECT_EQ(Open(0, 6).max, 4);
    EXPECT_EQ(Selection().CreateNew(TAG, 0, 5, true, false, false).max, 4) << "found in the list";
    // The last argument forces the stored definition to be replaced. The later Open(0, 9) then
    // finds this same object and ignores its own range.
    Space& recreated = Selection().CreateNew(TAG, 1, 6, true, false, true);
    EXPECT_EQ(&recreated, &Open(0, 9));
    EXPECT_EQ(recreated.max, 6);
    EXPECT_EQ(Store().GetString("Selectorspace"), "space");
    EXPECT_EQ(Store().GetInt("Selectorspacemin"), 1);
    EXPECT_EQ(Store().GetInt("Selectorspacemax"), 6);
    EXPECT_EQ(Store().GetInt("Selectorspaceunique"), 1);
    EXPECT_EQ(Store().GetInt("SelectorspaceautoSave"), 0);

    LoadSelection();
    // Looking up the tag is enough to rebuild the space from its stored definition, without
    // CreateNew.
    Space* reloaded = Selection().GetSelector(TAG);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(std::tie(reloaded->min, reloaded->max, reloaded->unique, reloaded->autoSave),
              std::make_tuple(1, 6, true, false));
    EXPECT_EQ(Selection().selectionClasses.size(), 1u);
}

TEST_F(FixedSelectionTest, SaveActsOncePerRunForceSaveEveryTime) {
    LoadSelection();
    Space& space = Open(0, 5, false, false);
    space.GetValue(true);
    // The first Save moves the start from 0 to 1 and the second does nothing. The two ForceSave
    // calls below each move it again, to 3.
    space.Save();
    space.Save();
    EXPECT_EQ(StoredPosition().first, 1);
    space.ForceSave();
    space.ForceSave();
    EXPECT_EQ(StoredPosition().first, 3);
    space.ForceSave(7);
    EXPECT_EQ(StoredPosition(), std::make_pair(0, 2)) << "a custom start past the end wraps too";
}

TEST_F(FixedSelectionTest, OnlyAskedAutoSavingSpacesMoveAndOnlyAtACommit) {
    for (int loss = 1; loss <= 3; ++loss) {
        LoadSelection();
        // This space is asked but does not auto-save, the next one auto-saves but is never asked,
        // and the third does both. GetInitialValue counts as asking.
        Selection().CreateNew("manual", 0, 5, false, false, false).GetValue(true);
        Selection().CreateNew("idle", 0, 5, false, true, false);
        Open(0, 5).GetInitialValue(true);
        Lose();
        EXPECT_EQ(Store().HasKey("spacecurrentSelectionIndex"), loss == 3) << "loss " << loss;
    }
    EXPECT_EQ(StoredPosition().first, 1);
    EXPECT_FALSE(Store().HasKey("manualcurrentSelectionIndex"));
    EXPECT_FALSE(Store().HasKey("idlecurrentSelectionIndex"));
}

TEST_F(FixedSelectionTest, UniqueAndMinimumPushCollisionsToMin) {
    LoadSelection();
    StorePosition(2, 1);
    Space& unique = Open(0, 5, true);
    EXPECT_EQ(unique.GetValue(false), 2) << "a non-advancing first request serves request 0 and records it";
    EXPECT_EQ(unique.RequestIndex(), 0);
    // The non-advancing call left the request index at 0, so this call computes 2 again, finds it
    // in usedValue and falls back to min.
    EXPECT_EQ(unique.GetValue(true), 0) << "2 was already handed out";
    EXPECT_EQ(unique.usedValue, (std::vector<int>{2, 0}));

    Space& shifted = Selection().CreateNew("shifted", 2, 5, false, false, false);
    // Writing the position after CreateNew still works, because the space has not been asked yet.
    Store().SetInt("shiftedcurrentSelectionIndex", 4);
    EXPECT_EQ(shifted.GetValue(true), 4);
    // The walk wraps at max, not at the width of the range: (4 + 1) mod 5 = 0, which is then
    // raised to min.
    EXPECT_EQ(shifted.GetValue(true), 2) << "5 wraps to 0, below min";
}

TEST_F(FixedSelectionTest, UnknownTagAndEmptyRangeAnswerWithAnError) {
    LoadSelection();
    EXPECT_EQ(Selection().GetSelector("missing"), nullptr);
    EXPECT_EQ(Selection().GetValue("missing", true), -1);
    EXPECT_EQ(Selection().GetInitialValue("missing", false), -1);
    EXPECT_TRUE(
        Logs().Contains(platform::LogLevel::Error, "FixedSelectionManager: no selection space 'missing'"));
    EXPECT_TRUE(Selection().selectionClasses.empty());

    // With a stored start of 3, the answer 0 can come only from the fallback to min, not from the
    // position.
    StorePosition(3, 1);
    EXPECT_EQ(Open(0, 0).GetValue(true), 0);
    EXPECT_TRUE(Logs().Contains(
        platform::LogLevel::Error,
        "FixedSelectionManager: selection space 'space' has no usable range [0, 0); answering min"));
}

TEST_F(FixedSelectionTest, ClearAndDeleteRemoveTheirKeys) {
    LoadSelection();
    Space& space = Open(0, 2);
    // Going past the end of a range of two wraps the start and raises the stride, so both position
    // keys exist for Clear to remove.
    space.ForceSave(5);
    space.Clear();
    EXPECT_FALSE(Store().HasKey("spacecurrentSelectionIndex"));
    EXPECT_FALSE(Store().HasKey("spaceselectionIndexSpace"));
    EXPECT_TRUE(Store().HasKey("Selectorspace"));
    // Clear removed the position, so it is written again to give Delete a position key to remove
    // as well as the definition.
    space.ForceSave();
    Space::Delete(TAG);
    for (const char* key : {"Selectorspace", "Selectorspacemin", "Selectorspacemax", "Selectorspaceunique",
                            "SelectorspaceautoSave", "spacecurrentSelectionIndex"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_EQ(Space::GetSelector(TAG), nullptr);
}

} // namespace
