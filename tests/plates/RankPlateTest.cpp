/*
 * Checks how plates get and format their multipliers and how they flash when touched. A platform
 * numbers its child plates on the first step, while contacts arrive either through real physics or
 * by handing a tagged collider straight to the trigger handler. A contact that counts marks the
 * plate as reached and starts a tween on its renderer's own material, so the tests then step time
 * in units of one flash leg and read that colour. Each plate has to be built complete, renderer
 * and labels included, before the first step or contact.
 */
#include "player/RankPlate.h"
#include "math/MathTestSupport.h"
#include "player/RankPlatform.h"
#include "support/PhysicsFixture.h"

#include "platform/core/Core.h"
#include "platform/tween/Tweens.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/TextLabel3D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::TextLabel3D;

class RankPlateTest : public PhysicsFixture {
protected:
    // Length of one leg of the flash, own colour to pale or pale to own. A whole flash has four
    // legs and so lasts four times this.
    static constexpr float FLASH = RankPlate::FLASH_DURATION;

    // The flash is a tween, so the tween engine has to be in place before a plate is touched.
    RankPlateTest() { platform::TweenEngine::Install(Engine()); }

    // Plain pointers to components that belong to the scene. Both labels are null when the plate
    // was made without them.
    struct Plate {
        RankPlate* plate;
        TextLabel3D* left;
        TextLabel3D* right;
    };

    // A plate with a trigger box, its own renderer and, when asked, two labels.
    Plate MakePlate(const std::string& name, platform::Transform* parent, bool labels = true) {
        SceneObject& object = Create(name, parent);
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.SetIsTrigger(true);
        auto& plate = object.AddComponent<RankPlate>();
        auto& renderer = object.AddComponent<platform::MeshRenderer>();
        renderer.sharedMaterial = shared;
        plate.plate = renderer;
        Plate made{&plate, nullptr, nullptr};
        if (labels) {
            made.left = &Create("Left", &object.GetTransform()).AddComponent<TextLabel3D>();
            made.right = &Create("Right", &object.GetTransform()).AddComponent<TextLabel3D>();
            plate.lRateText = made.left;
            plate.rRateText = made.right;
        }
        return made;
    }

    // Sits at height 10, clear of the plates, so that the only contact is the one a test passes to
    // OnTriggerBegin itself.
    platform::Collider& Toucher(const std::string& tag) {
        SceneObject& object = Box("Toucher", {0, 10, 0}, {1, 1, 1}, false);
        object.SetTag(tag);
        return *object.GetComponent<platform::Collider>();
    }

    // Reads the renderer's own material and not the shared one, which must keep its colour.
    Color PlateColour(const Plate& plate) { return plate.plate->plate->material()->color; }

    // The flash's far colour: same hue and value, saturation lower by 0.3. For the colour below
    // saturation goes from 0.75 to 0.45, which lifts red from 0.2 to 0.44 and leaves blue at 0.8.
    static Color Pale(const Color& own) {
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(own, h, s, v);
        return Color::HSVToRGB(h, s - 0.3f, v, true);
    }

    static void ExpectNear(const Color& actual, const Color& expected) {
        EXPECT_TRUE(platform::ColorNear(expected, actual, 1e-4f));
    }

    const Color own{0.2f, 0.4f, 0.8f, 1};
    // Must stay below the colour, since members are initialised in declaration order and this one
    // reads it.
    std::shared_ptr<platform::Material> shared = MakeMaterial(own);

private:
    static std::shared_ptr<platform::Material> MakeMaterial(const Color& colour) {
        auto material = std::make_shared<platform::Material>();
        material->color = colour;
        return material;
    }
};

TEST_F(RankPlateTest, PlatformNumbersItsChildrenByPosition) {
    SceneObject& platform = Create("Platform");
    platform.AddComponent<RankPlatform>();
    std::vector<std::optional<Plate>> children;
    for (int i = 0; i < 6; ++i) {
        // The marker uses up index 2 without being a plate, so the plate after it must read x1.6
        // (1 + 0.2 * 3) and not x1.4.
        if (i == 2) {
            Create("Marker", &platform.GetTransform());
            children.emplace_back(std::nullopt);
        } else {
            children.emplace_back(MakePlate("Plate" + std::to_string(i), &platform.GetTransform(), i != 4));
        }
    }
    Plate unlabelled = *children[4];
    Step();

    const std::vector<std::string> expected = {"x1.0", "x1.2", "", "x1.6", "", "x2.0"};
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The empty strings at 2 and 4 only keep the indices aligned; these entries are skipped
        // here.
        if (!children[i] || !children[i]->left) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i]->left->text, expected[i]);
        EXPECT_EQ(children[i]->right->text, expected[i]);
    }
    EXPECT_EQ(Logs().Count("RankPlatform child 'Marker' has no RankPlate."), 1);
    EXPECT_FALSE(unlabelled.plate->lRateText);

    // Scene events reach it by name as well.
    EXPECT_TRUE(platform::TypeRegistry::Invoke(*children[0]->plate, "SetValue", 3.0f));
    EXPECT_EQ(children[0]->left->text, "x3.0");
}

TEST_F(RankPlateTest, RateTextHasOneDecimalWithHalvesAwayFromZero) {
    // 1.25 is exact in binary and so a true tie: away from zero gives 1.3, where rounding to even
    // would give 1.2.
    const std::vector<std::pair<float, std::string>> cases = {
        {1.0f, "x1.0"},    {1.2f, "x1.2"},  {1.0f + 0.2f * 4, "x1.8"}, {1.25f, "x1.3"},
        {-1.25f, "x-1.3"}, {0.05f, "x0.1"}, {12.34f, "x12.3"},         {0.0f, "x0.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(RankPlate::RateText(value), text) << value;
}

TEST_F(RankPlateTest, PlayerContactFlashesTheOwnMaterialTwiceAndBack) {
    Plate plate = MakePlate("Plate", nullptr);
    Capsule("Runner", {0, 1, -3}).SetTag("Player");
    auto* body = Scene().Find("Runner")->GetComponent<platform::RigidBody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 30});
    for (int i = 0; i < 20 && !plate.plate->reached; ++i)
        StepPhysics();
    ASSERT_TRUE(plate.plate->reached);
    EXPECT_EQ(shared->color, own);
    // Halfway through the first leg the colour is between its own and the pale one, so red has
    // risen.
    Step(1, FLASH / 2);
    EXPECT_GT(PlateColour(plate).r, own.r);
    // Five more legs outlast the three and a half that remain.
    Step(5, FLASH);
    ExpectNear(PlateColour(plate), own);
    EXPECT_FALSE(platform::Tweens::IsTweening(*plate.plate->plate));
}

TEST_F(RankPlateTest, FlashGoesPaleAndBackTwice) {
    Plate plate = MakePlate("Plate", nullptr, false);
    plate.plate->OnTriggerBegin(Toucher("Player"));
    for (int half = 0; half < 4; ++half) {
        SCOPED_TRACE(half);
        Step(1, FLASH);
        ExpectNear(PlateColour(plate), half % 2 == 0 ? Pale(own) : own);
    }
    EXPECT_FALSE(platform::Tweens::IsTweening(*plate.plate->plate));
}

TEST_F(RankPlateTest, OnlyTheFirstContactOfAPlayerOrGiantCounts) {
    for (const auto& [tag, flashes] : {std::pair{"Player", true}, std::pair{"GiantEnemy", true},
                                       std::pair{"Untagged", false}, std::pair{"EnemyObs", false}}) {
        SCOPED_TRACE(tag);
        Plate plate = MakePlate("Plate", nullptr, false);
        plate.plate->OnTriggerBegin(Toucher(tag));
        EXPECT_EQ(plate.plate->reached, flashes);
        EXPECT_EQ(platform::Tweens::IsTweening(*plate.plate->plate), flashes);
    }

    Plate plate = MakePlate("Plate", nullptr, false);
    plate.plate->OnTriggerBegin(Toucher("Player"));
    // Lets all four legs end first; otherwise a tween seen after the second contact could still be
    // the first one's.
    Step(4, FLASH);
    plate.plate->OnTriggerBegin(Toucher("GiantEnemy"));
    EXPECT_FALSE(platform::Tweens::IsTweening(*plate.plate->plate));
    ExpectNear(PlateColour(plate), own);
}

TEST_F(RankPlateTest, PlateWithoutSurfaceIsStillMarkedReached) {
    Plate plate = MakePlate("Bare", nullptr, false);
    // With no renderer there is nothing to tween, yet the contact must still count and the log
    // must say why nothing flashed.
    plate.plate->plate = nullptr;
    plate.plate->OnTriggerBegin(Toucher("Player"));
    EXPECT_TRUE(plate.plate->reached);
    EXPECT_EQ(Logs().Count("RankPlate 'Bare' has no plate to flash."), 1);
}

} // namespace
} // namespace gatecrash::testing
