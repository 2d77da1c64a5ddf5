/*
 * Checks which class and kind each gate is handed, whether by fixed order, shuffled order, free
 * draw or direct lookup. A test configures a manager, then starts a group of gates that ask it one
 * after another. The manager's rank rises as kinds are taken and decides what is available next,
 * so each result depends on the ones before it. Random cases run over several seeds, and the order
 * index is kept in the store between levels.
 */
#include "support/GatesFixture.h"

#include "platform/core/Random.h"

#include <set>
#include <stdexcept>

using namespace gatecrash;
using namespace gatecrash::platform;
using GatesParentMode = GatesParent::HideMode;

namespace {

class GateSelectionTest : public gatecrash::testing::GatesFixture {
protected:
    // Labels of the kinds the gates of one group took, in start order.
    std::vector<std::string> Labels(GatesParent& group) {
        std::vector<std::string> labels;
        for (int i = 0; i < group.GetTransform().ChildCount(); ++i)
            labels.push_back(GateOf(group, i).lableText->text);
        return labels;
    }
    void ManagerWithOrder(GateOrder order, std::vector<std::string> classes) {
        MakeManager([&](GatesManager& m) {
            // Turning off `random` makes the manager follow `orders` instead of drawing classes
            // freely. The order is moved out of the parameter, so the callback can be used once.
            m.random = false;
            m.orders = {std::move(order)};
            for (const auto& name : classes)
                m.GatesClasses.push_back(Class(name));
        });
    }
};

TEST_F(GateSelectionTest, FixedOrderGivesListedClassesByRankThenRandomOnes) {
    GateOrder order;
    order.classesOrder = {"A", "B"};
    ManagerWithOrder(order, {"A", "B"});
    // Four gates use ranks 0 to 3. The two listed classes serve ranks 0 and 1, the rest are drawn
    // at random, and the rank ends at 4.
    const auto labels = Labels(Group(4));
    EXPECT_EQ(labels[0], "A");
    EXPECT_EQ(labels[1], "B");
    for (int i = 2; i < 4; ++i)
        EXPECT_TRUE(labels[static_cast<std::size_t>(i)] == "A" || labels[static_cast<std::size_t>(i)] == "B");
    EXPECT_EQ(Manager().currentRank, 4);
}

TEST_F(GateSelectionTest, RandomOrderHandsEachClassOnceBeforeRepeating) {
    std::set<std::vector<std::string>> seenOrders;
    // Each seed must give a full set without repeats, while the seeds together must show more than
    // one sequence. A shuffle stuck on one sequence would pass the first check and fail the
    // second.
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        GateOrder order;
        order.random = true;
        order.classesOrder = {"A", "B", "C"};
        ManagerWithOrder(order, {"A", "B", "C"});
        auto labels = Labels(Group(3));
        // The sequence is recorded before sorting; afterwards every seed would look the same.
        seenOrders.insert(labels);
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "C"}));
        // The order remembers the indexes it has handed out, one for each of the three gates.
        EXPECT_EQ(Manager().orders[0].takedIndex.size(), 3u);
    }
    EXPECT_GT(seenOrders.size(), 1u);
}

TEST_F(GateSelectionTest, StoredOrderIndexIsReadAndResetWhenOutOfRange) {
    GateOrder first, second;
    first.classesOrder = {"A"};
    second.classesOrder = {"B"};
    // With two orders the valid indexes are 0 and 1. A stored 1 is kept, while 2 and -1 both fall
    // back to 0.
    for (auto [stored, expected] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{-1, 0}}) {
        // The index must be stored before the manager is made, because the manager reads it as it
        // starts.
        Store().SetInt("gatesOrderIndex", stored);
        MakeManager([&](GatesManager& m) {
            m.random = false;
            m.orders = {first, second};
            m.GatesClasses = {Class("A"), Class("B")};
        });
        EXPECT_EQ(Manager().orderIndex, expected) << stored;
        EXPECT_EQ(Manager().GetNextGate()->lable, expected == 1 ? "B" : "A");
    }
}

TEST_F(GateSelectionTest, AWinMovesTheGateOrderAndWrapsButManyLossesDoNot) {
    Store().SetInt("gatesOrderIndex", 1);
    MakeManager([](GatesManager& m) { m.orders.resize(2); });
    // A limit of one makes a single failure count as losing many times. The stored index has to
    // stay at 1 even then.
    Level().maxloseTimes = 1;
    Level().OnLevelFailed();
    Step();
    ASSERT_EQ(Events(), (std::vector<std::string>{"failed", "failed-many-times", "game-lost"}));
    EXPECT_EQ(Store().GetInt("gatesOrderIndex", -1), 1);

    Load();
    MakeManager([](GatesManager& m) { m.orders.resize(2); });
    // The win moves the index from 1 to 2, which is past the last of two orders and wraps to 0.
    // Both the manager and the store must show it.
    Level().OnLevelFinished();
    Step();
    EXPECT_EQ(Manager().orderIndex, 0);
    EXPECT_EQ(Store().GetInt("gatesOrderIndex", -1), 0);
}

TEST_F(GateSelectionTest, ClassesAndKindsWaitForTheirMinimumRank) {
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        MakeManager([](GatesManager& m) {
            // Class takes a name, a number of kinds and a minimum rank. The group below uses ranks
            // 0 and 1, so Late, which needs 2, must not appear at all.
            m.GatesClasses = {Class("Late", 2, 2), Class("Early")};
            GateClass mixed = Class("Mixed", 2);
            mixed.Gates[0].lable = "MixedLate";
            // At rank 0 this kind is not ready yet, so if Mixed is drawn it must answer with its
            // other kind, which keeps the label "Mixed".
            mixed.Gates[0].minRank = 1;
            m.GatesClasses.push_back(mixed);
        });
        const auto labels = Labels(Group(2));
        EXPECT_TRUE(labels[0] == "Early" || labels[0] == "Mixed") << labels[0];
        EXPECT_NE(labels[1], "Late");
    }
}

TEST_F(GateSelectionTest, NoDirectRepeatsUnlessAllowed) {
    MakeManager([](GatesManager& m) {
        GateClass only = Class("Only", 2);
        only.Gates[1].lable = "Other";
        m.GatesClasses = {only};
    });
    // With two kinds and no direct repeats, the six gates are forced to alternate.
    const auto labels = Labels(Group(6));
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_NE(labels[i], labels[i - 1]);

    GateClass& only = Manager().GatesClasses[0];
    only.Gates[0].allowDirectRepeating = only.Gates[1].allowDirectRepeating = true;
    only.GetRandomGate();
    // When the kind drawn may repeat, no last index is kept and the field goes back to -1. The
    // class index follows the same rule below.
    EXPECT_EQ(only.lastGateIndex, -1);
    Manager().GatesClasses[0].allowDirectRepeating = true;
    Manager().GetRandomGate();
    EXPECT_EQ(Manager().lastGateClassIndex, -1);
}

TEST_F(GateSelectionTest, UnreachableRanksAnswerTheLowestWithAWarningInsteadOfDrawingForever) {
    // Both classes need more than the current rank 0. Near asks for 5 and Far for 9, so Near is
    // chosen; the 1 in the warning is its index.
    MakeManager([](GatesManager& m) { m.GatesClasses = {Class("Far", 1, 9), Class("Near", 1, 5)}; });
    GateProperties* kind = Manager().GetRandomGate();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->lable, "Near");
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning,
                                "No gate class can be taken at rank 0; taking 1, the lowest minRank."));

    // The only kind fit for the rank is the one just taken, which may not repeat.
    GateClass excluded = Class("Excluded", 2);
    excluded.Gates[1].minRank = 7;
    excluded.lastGateIndex = 0;
    Manager().currentRank = 3;
    // At rank 3 the second kind still needs 7, so the first is given again although it was the
    // last one taken. A fallback counts like any other draw and moves the rank from 3 to 4.
    EXPECT_EQ(excluded.GetRandomGate(), &excluded.Gates[0]);
    EXPECT_EQ(Manager().currentRank, 4);
}

TEST_F(GateSelectionTest, LookupFailuresLogAndAnswerNone) {
    MakeManager([](GatesManager& m) { m.GatesClasses = {Class("A")}; });
    GatesManager& m = Manager();
    // Lookups by number and by label fail differently: a bad index logs and throws, while an empty
    // or unknown label logs and answers null. Callers have to handle both.
    EXPECT_THROW(m.GetGateClass(1), std::out_of_range);
    EXPECT_THROW(m.GetGateClass(-1), std::out_of_range);
    EXPECT_THROW(m.GatesClasses[0].GetGate(3), std::out_of_range);
    EXPECT_EQ(Logs().Count("Index Out Of Range."), 3);
    // Failed lookups use up no rank, so later gates are not pushed ahead by them.
    EXPECT_EQ(m.currentRank, 0);

    EXPECT_EQ(m.GetGateClass(""), nullptr);
    EXPECT_EQ(m.GatesClasses[0].GetGate(std::string()), nullptr);
    EXPECT_EQ(Logs().Count("The Lable is Null Or Empty, Try another Lable."), 2);
    EXPECT_EQ(m.GetGateClass("Z"), nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "There is no Gate with Z Lable."));

    EXPECT_EQ(&m.GetGateClass(0), &m.GatesClasses[0]);
    EXPECT_EQ(m.GatesClasses[0].GetGate("A"), &m.GatesClasses[0].Gates[0]);
    // The class lookup and the kind lookup above succeed, yet together they move the rank by one.
    EXPECT_EQ(m.currentRank, 1);
    m.GatesClasses.clear();
    EXPECT_EQ(m.GetRandomGate(), nullptr);
}

TEST_F(GateSelectionTest, GatesWithoutAFindableKindStayBlankWithoutStopping) {
    GateOrder order;
    order.classesOrder = {"Missing"};
    ManagerWithOrder(order, {"A"});
    GatesParent& group = Group(2, GatesParentMode::MoveDown, [](Gate& gate) {
        // Gate1 is set by hand to class 4 of a single class, while the other gate follows the
        // order to a label that does not exist. This covers the throwing and the null lookup in
        // one group, and both gates must end up blank.
        if (gate.GetSceneObject().GetName() == "Gate1") {
            gate.setManually = true;
            gate.gateClassIndex = 4;
        }
    });
    EXPECT_EQ(Labels(group), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "There is no Gate with Missing Lable."));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "Index Out Of Range."));
    Touch(GateOf(group, 0)); // no group known: logged, nothing taken
    EXPECT_TRUE(GateOf(group, 0).GetSceneObject().ActiveSelf());
}

} // namespace
