/*
 * Drives a tagged runner through pickups with real trigger collisions and checks what reaches the
 * currency managers, the saved values and the scene. The constructor installs physics and the
 * runner, Pickup places a trigger on its path, and Run moves the runner and then waits for the
 * additions to land. Managers have to be made before the run, since a pickup without one is
 * ignored.
 */
#include "CurrencyFixture.h"

#include "currency/Cash.h"
#include "currency/CashManager.h"
#include "currency/Coin.h"
#include "currency/CoinsManager.h"
#include "currency/Gem.h"
#include "currency/GemsManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"

namespace gatecrash::testing {
namespace {

using platform::Prefs;
using platform::SceneObject;
using platform::Vector3;

// Pickups on the road in front of a runner; Run() carries the runner through them.
class CurrencyItemTest : public CurrencyFixture {
protected:
    static constexpr float STEP = 0.02f;

    CurrencyItemTest() {
        platform::PhysicsWorld::Install(Engine());
        runner.SetTag("Player");
        runner.GetTransform().SetPosition({0, 1, -3});
        // Kinematic, so the runner goes where Run puts it and is not moved by gravity or contacts.
        runner.AddComponent<platform::RigidBody>().SetIsKinematic(true);
        runner.AddComponent<platform::CapsuleCollider>();
    }

    template <class T> T& Pickup(const std::string& name, float z) {
        SceneObject& object = Create(name);
        object.GetTransform().SetPosition({0, 1, z});
        object.AddComponent<platform::SphereCollider>().SetIsTrigger(true);
        return object.AddComponent<T>();
    }
    // Advances in strides of 0.25 per frame so that triggers are entered and not jumped over. The
    // target itself is not reached: from -3 to 3 the last position is 2.75.
    void Run(SceneObject& body, float toZ) {
        for (float z = body.GetTransform().Position().z; z < toZ; z += 0.25f) {
            body.GetTransform().SetPosition({0, 1, z});
            Step(1, STEP);
        }
        Advance(1.1f, STEP); // the additions land when their markers arrive
    }

    SceneObject& runner = Create("Runner");
};

TEST_F(CurrencyItemTest, ACashPickupRaisesOnlyTheCashTotalAndStaysBehindInactive) {
    // The other two managers are present so that an addition sent to the wrong currency would
    // show.
    MakeManager<CoinsManager>(CurrencyType::Coin);
    MakeManager<GemsManager>(CurrencyType::Gem);
    CashManager& cash = MakeManager<CashManager>(CurrencyType::Cash);
    Cash& pickup = Pickup<Cash>("Cash", 0);
    pickup.currencyType = CurrencyType::Cash;
    pickup.value = 6;
    SceneObject& holder = Create("Holder", &pickup.GetTransform());
    // The effect sits two levels below the pickup, so it must be detached from its real parent and
    // keep its world position. Left in place, it would be hidden along with the deactivated
    // pickup.
    SceneObject& sparkle = Create("Sparkle", &holder.GetTransform());
    sparkle.SetActive(false);
    pickup.effect = &sparkle;

    Run(runner, 3);
    EXPECT_EQ(cash.Count(), 6);
    EXPECT_EQ(Label(CurrencyType::Cash).text, "6$");
    EXPECT_EQ(Prefs::GetInt("Cash"), 6);
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Gem"), 0);
    EXPECT_FALSE(pickup.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(sparkle.ActiveSelf());
    EXPECT_EQ(sparkle.GetTransform().Parent(), nullptr);
    EXPECT_EQ(sparkle.GetTransform().Position(), (Vector3{0, 1, 0}));
    EXPECT_EQ(Haptics().Played(),
              (std::vector<platform::HapticPreset>{platform::HapticPreset::MediumImpact}));
}

TEST_F(CurrencyItemTest, ValueZeroOrRandomValueDrawsFromTheCoinRangeBothEndsIncluded) {
    struct Case {
        bool randomValue;
        int value;
        int minItemValue, maxItemCount;
        int expected; // 0: the seeded draw from 1..10
    };
    // In order: zero value draws, the random flag overrides the value 7, a plain 4 is kept, and a
    // range of 3 to 3 can give nothing but 3.
    const Case cases[] = {
        {false, 0, 1, 10, 0}, {true, 7, 1, 10, 0}, {false, 4, 1, 10, 4}, {false, 0, 3, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.randomValue) + " " + std::to_string(c.value));
        CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
        GemsManager& gems = MakeManager<GemsManager>(CurrencyType::Gem);
        // The limits are set on the coins manager although the pickup is a gem, because the draw
        // uses the coin range for other currencies too.
        coins.minItemValue = c.minItemValue;
        coins.maxItemCount = c.maxItemCount;
        Gem& pickup = Pickup<Gem>("Gem", 0);
        pickup.currencyType = CurrencyType::Gem;
        pickup.randomValue = c.randomValue;
        pickup.value = c.value;
        platform::Random::InitState(5);
        // The integer upper bound is exclusive, so 11 makes 10 possible.
        const int expected = c.expected ? c.expected : platform::Random::Range(1, 11);
        // Seeding again lets the pickup repeat the draw just predicted. A further random call
        // between here and the pickup would shift the result.
        platform::Random::InitState(5);
        // The gem total is saved and carries over from case to case, so the test compares the
        // difference.
        const int before = gems.Count();
        runner.GetTransform().SetPosition({0, 1, -3});
        Run(runner, 3);
        EXPECT_EQ(pickup.value, expected);
        EXPECT_EQ(gems.Count() - before, expected);
        Scene().DestroyImmediate(pickup.GetSceneObject());
    }
}

TEST_F(CurrencyItemTest, OnlyThePlayerTakesAPickupAndAMissingManagerLeavesItStanding) {
    CoinsManager& coins = MakeManager<CoinsManager>(CurrencyType::Coin);
    Coin& coin = Pickup<Coin>("Coin", 0);
    Gem& gem = Pickup<Gem>("Gem", 2);
    gem.currencyType = CurrencyType::Gem;
    runner.SetTag("Untagged");
    // The untagged pass crosses both pickups. As the log must hold one warning at the end, this
    // pass may not add one.
    Run(runner, 3);
    EXPECT_TRUE(coin.GetSceneObject().ActiveSelf());
    runner.SetTag("Player");
    runner.GetTransform().SetPosition({0, 1, -3});
    Run(runner, 4);
    EXPECT_FALSE(coin.GetSceneObject().ActiveSelf());
    // No value was set on the coin, so the 2 comes from its defaults.
    EXPECT_EQ(coins.Count(), 2);
    EXPECT_TRUE(gem.GetSceneObject().ActiveSelf());
    EXPECT_EQ(Logs().Count("CurrencyItem: the scene has no manager for Gem; pickup ignored."), 1);
}

} // namespace
} // namespace gatecrash::testing
