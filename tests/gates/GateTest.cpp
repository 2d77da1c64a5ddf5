/*
 * Checks a single gate from its drawn number to the moment the player takes it. Most tests use a
 * manager with one class and one kind, so the outcome depends on that kind's settings and not on
 * the selection. Groups then start their gates, which fill in text, material and colour from the
 * kind. The last tests touch gates and check the effect on the rest of the group.
 */
#include "support/GatesFixture.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/visuals/Material.h"
#include "platform/visuals/Sprite.h"

#include <set>

using namespace gatecrash;
using namespace gatecrash::platform;
using HideMode = GatesParent::HideMode;

namespace {

class GateTest : public gatecrash::testing::GatesFixture {
protected:
    GatesManager& SingleKindManager(const GateProperties& kind) {
        return MakeManager([&](GatesManager& m) {
            GateClass gateClass = Class("Only");
            // The kind is copied into the class. Later changes to the caller's kind do not reach
            // the manager, so tests that need the live one go through Manager().GatesClasses.
            gateClass.Gates = {kind};
            m.GatesClasses = {gateClass};
        });
    }
    std::set<int> Draws(const GateProperties& kind, int rank, bool debug = false) {
        // The rank is set first because the sign rule depends on it. 400 draws from at most five
        // possible values make it very unlikely that one is missed, so the whole set can be
        // compared.
        Manager().currentRank = rank;
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            seen.insert(kind.GetRandomValue(debug));
        return seen;
    }
};

TEST_F(GateTest, NumbersComeFromTheRangeWithTheSignRules) {
    SingleKindManager(Kind("K"));
    GateProperties tens = Kind("Tens", 1, 3);
    // The range includes both ends and is multiplied after the draw: 1 to 3 times 10 gives 10, 20
    // and 30. With `negative` off, no sign is flipped even at rank 5.
    tens.multiplyFactor = 10;
    tens.negative = false;
    EXPECT_EQ(Draws(tens, 5), (std::set<int>{10, 20, 30}));

    GateProperties around = Kind("Around", -2, 2);
    // Zero is left out of a range that spans it until `noZero` is turned off.
    EXPECT_EQ(Draws(around, 0), (std::set<int>{-2, -1, 1, 2}));
    around.noZero = false;
    EXPECT_EQ(Draws(around, 0), (std::set<int>{-2, -1, 0, 1, 2}));

    GateProperties positive = Kind("Positive", 1, 2);
    EXPECT_EQ(Draws(positive, 1), (std::set<int>{1, 2}));               // first gate of the run
    EXPECT_EQ(Draws(positive, 1, true), (std::set<int>{-2, -1, 1, 2})); // debug flips anyway
    // From rank 2 a positive range may also come out negative, so 1 to 2 yields four values; at
    // rank 1 it stays positive unless debug is set.
    EXPECT_EQ(Draws(positive, 2), (std::set<int>{-2, -1, 1, 2}));
}

TEST_F(GateTest, TheFirstGateOfARunIsNeverNegative) {
    for (int seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        SingleKindManager(Kind("K", 1, 9));
        GatesParent& group = Group(3);
        // Just the first child is checked, since the later gates of the group may be negative.
        EXPECT_GT(GateOf(group, 0).number, 0) << seed;
    }
}

TEST_F(GateTest, NumberTextFormatsWithSign) {
    for (auto [value, text] : {std::pair{5, "+5"}, std::pair{-5, "-5"}, std::pair{0, "0"}})
        EXPECT_EQ(Gate::FormatNumber(value), text);
}

TEST_F(GateTest, AGateShowsItsKindNumberAndSignColours) {
    GateProperties kind = Kind("Double", -3, -3);
    // This stops the random sign flip but does not force a positive number: a range of -3 to -3
    // still gives -3, with the negative material and colour.
    kind.negative = false;
    GatesManager& m = SingleKindManager(kind);
    EXPECT_EQ(m.negativeMat->color, m.negativeColor);
    EXPECT_EQ(m.positiveMat->color, m.positiveColor);
    EXPECT_EQ(m.disabledMat->color, m.disabledColor);

    Gate& gate = GateOf(Group(1), 0);
    EXPECT_EQ(gate.number, -3);
    EXPECT_EQ(gate.lableText->text, "Double");
    EXPECT_EQ(gate.valueText->text, "-3");
    EXPECT_EQ(gate._gateRenderer->sharedMaterial, m.negativeMat);
    EXPECT_EQ(gate.gradiant->color, m.negativeColor);
    EXPECT_FALSE(gate.sprite->GetSceneObject().ActiveSelf());
}

TEST_F(GateTest, KindSettingsForTextColourAndIcon) {
    GateProperties kind = Kind("Icon", 4, 4);
    kind.showValueText = false;
    kind.customColor = true;
    kind._customColor = Color(0.1f, 0.2f, 0.3f, 1);
    kind.sprite = std::make_shared<Sprite>();
    GatesManager& m = SingleKindManager(kind);
    Gate& gate = GateOf(Group(1), 0);
    EXPECT_FALSE(gate.valueText->GetSceneObject().ActiveSelf());
    // The custom colour replaces the gradient's colour only. The renderer keeps the material that
    // goes with the sign, here positive for 4.
    EXPECT_EQ(gate.gradiant->color, kind._customColor);
    EXPECT_EQ(gate._gateRenderer->sharedMaterial, m.positiveMat);
    EXPECT_EQ(gate.sprite->sprite, m.GatesClasses[0].Gates[0].sprite);
    EXPECT_TRUE(gate.sprite->GetSceneObject().ActiveSelf());
}

TEST_F(GateTest, ManualGatesTakeTheirClassAndMayKeepTheSceneNumber) {
    MakeManager([](GatesManager& m) { m.GatesClasses = {Class("A"), Class("B")}; });
    // Both gates ask for class 1 and both get it, one right after the other. With `randomNumber`
    // off the number 42 stays, and the text still gains its sign.
    GatesParent& group = Group(2, HideMode::MoveDown, [](Gate& gate) {
        gate.setManually = true;
        gate.gateClassIndex = 1;
        gate.randomNumber = false;
        gate.number = 42;
    });
    EXPECT_EQ(GateOf(group, 0).lableText->text, "B");
    EXPECT_EQ(GateOf(group, 1).number, 42);
    EXPECT_EQ(GateOf(group, 1).valueText->text, "+42");
    EXPECT_EQ(Manager().lastGateClassIndex, 1);
}

TEST_F(GateTest, TakingAGateRaisesItsNumberAndHidesTheRestOfTheGroup) {
    for (HideMode mode : {HideMode::MoveDown, HideMode::Disable}) {
        GateProperties kind = Kind("K", 3, 3);
        kind.negative = false;
        SingleKindManager(kind);
        std::vector<int> raised;
        // The listener goes on the manager's own copy of the kind, before the group starts,
        // because that is where its gates take their kind from.
        Manager().GatesClasses[0].Gates[0].OnEnterEvent.AddListener([&](int n) { raised.push_back(n); });
        GatesParent& group = Group(3, mode);
        Gate& taken = GateOf(group, 1);
        Gate& other = GateOf(group, 2);

        Touch(taken);
        EXPECT_TRUE(group.isChosen);
        EXPECT_EQ(raised, std::vector<int>{3});
        EXPECT_FALSE(taken.GetSceneObject().ActiveSelf());
        // The untouched gates lose their colliders in both modes, so they cannot be taken while
        // they sink. The taken gate is switched off as a whole instead, and its collider stays
        // enabled.
        EXPECT_FALSE(other.GetComponent<Collider>()->IsEnabled());
        EXPECT_TRUE(taken.GetComponent<Collider>()->IsEnabled());
        if (mode == HideMode::Disable) {
            EXPECT_FALSE(other.GetSceneObject().ActiveSelf());
        } else {
            // After 0.5 seconds the gate is somewhere between 0 and -5, and after 1.1 seconds it
            // rests at exactly -5. The unchanged x of 4 shows that it moves straight down.
            Advance(0.5f);
            const float halfway = other.GetTransform().LocalPosition().y;
            EXPECT_LT(halfway, 0);
            EXPECT_GT(halfway, -5);
            Advance(0.6f);
            EXPECT_FLOAT_EQ(other.GetTransform().LocalPosition().y, -5);
            EXPECT_FLOAT_EQ(other.GetTransform().LocalPosition().x, 4);
        }
        // A second touch must raise nothing. In MoveDown mode this gate is still active, so the
        // chosen flag has to stop it, not its absence.
        Touch(GateOf(group, 0)); // the group is chosen
        EXPECT_EQ(raised.size(), 1u);
        EXPECT_TRUE(GateOf(group, 0).GetSceneObject().ActiveSelf() == (mode == HideMode::MoveDown));
    }
}

TEST_F(GateTest, OnlyThePlayerTakesAGate) {
    SingleKindManager(Kind("K"));
    GatesParent& group = Group(2);
    SceneObject& enemy = Create("Enemy");
    enemy.SetTag("EnemyObs");
    Gate& gate = GateOf(group, 0);
    // The trigger is called directly with a collider tagged as an enemy, so the gate's own tag
    // check is what gets tested.
    gate.OnTriggerBegin(enemy.AddComponent<BoxCollider>());
    EXPECT_FALSE(group.isChosen);
    EXPECT_TRUE(gate.GetSceneObject().ActiveSelf());
}

} // namespace
