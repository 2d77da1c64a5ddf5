/*
 * Tests a train as a chain of wagons, each kept a set length of spline behind the one in front.
 * The engine's follower moves, its motion event calls UpdateOffsets on the head wagon, and from
 * there the places of the wagons behind are worked out front to back. Joining, inserting, removing
 * and resizing change the links or gaps, and the tests then let time pass to watch the wagons ease
 * into their new places. Gaps are compared as differences in distance along the spline, so the
 * engine's own movement cancels out.
 */
#include "spline/SplineFixture.h"

#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/Wagon.h"

#include <stdexcept>

using namespace gatecrash::platform;
using namespace gatecrash::platform::splinetest;

namespace {

// An engine (follower + head wagon) pulling wagons on positioners along a 100-unit line, re-placed after
// every engine move the way a train driver wires it.
class WagonTest : public gatecrash::testing::SplineFixture {
protected:
    WagonTest() : SplineFixture(StraightLine({0, 0, 0}, {0, 0, 100})) {
        SceneObject& engineObject = Create("Engine");
        follower = &engineObject.AddComponent<SplineFollower>();
        follower->spline = &spline;
        follower->followSpeed = 2.0f;
        // Starts 20 units in so that short trains have room behind the engine and are not squeezed
        // against the start of the spline.
        follower->SetDistance(20.0);
        head = &engineObject.AddComponent<Wagon>();
        head->spacing = 0.0f;
        // Hooked up last because the handler uses head, which must be set before the follower
        // raises its event.
        follower->onMotionApplied += [this] { head->UpdateOffsets(); };
    }

    // Creates a wagon on the shared spline without linking it; the caller decides where it joins.
    // The list keeps the order of creation, which stops matching the order of the train once a
    // test relinks wagons.
    Wagon& MakeWagon(float spacing = 1.0f, Transform* parent = nullptr) {
        SceneObject& object = Create("Wagon" + std::to_string(wagons.size()), parent);
        auto& positioner = object.AddComponent<SplinePositioner>();
        positioner.spline = &spline;
        auto& wagon = object.AddComponent<Wagon>();
        wagon.spacing = spacing;
        wagons.push_back(&wagon);
        return wagon;
    }

    void MakeTrain(int count, float spacing = 1.0f, Transform* parent = nullptr) {
        Wagon* last = head;
        for (int i = 0; i < count; ++i) {
            Wagon& wagon = MakeWagon(spacing, parent);
            last->SetBack(&wagon);
            last = &wagon;
        }
        // Linking alone is not relied on to place anything: this puts the whole train in position
        // before the engine has moved.
        head->UpdateOffsets();
    }

    static double Distance(const Wagon& wagon) { return wagon.Tracer()->GetDistance(); }
    // Positive while the second wagon is behind the first, zero when both ride on the same point.
    double Gap(const Wagon& front, const Wagon& back) const { return Distance(front) - Distance(back); }

    SplineFollower* follower = nullptr;
    Wagon* head = nullptr;
    std::vector<Wagon*> wagons;
};

TEST_F(WagonTest, FiveWagonsRideOneUnitOfSplineBehindEachOther) {
    MakeTrain(5);
    Advance(1.0f);
    const Wagon* front = head;
    for (Wagon* wagon : wagons) {
        EXPECT_EQ(wagon->Front(), front);
        EXPECT_NEAR(Gap(*front, *wagon), 1.0, 1e-4);
        front = wagon;
    }
    // Checks the far end as well, so small errors in the single gaps cannot add up unnoticed.
    EXPECT_NEAR(Distance(*wagons[4]), Distance(*head) - 5.0, 1e-4);
    EXPECT_TRUE(VectorNear(spline.Evaluate(wagons[2]->Tracer()->GetPercent()).position,
                           wagons[2]->GetTransform().Position(), 1e-5f));
    EXPECT_EQ(head->LastWagon(), wagons[4]);
}

TEST_F(WagonTest, RemovingTheSecondClosesTheGapOverTheCatchUpTime) {
    MakeTrain(5);
    Wagon& second = *wagons[1];
    second.Remove(0.5f, true);
    EXPECT_EQ(wagons[0]->Back(), wagons[2]);
    EXPECT_EQ(wagons[2]->Front(), wagons[0]);
    EXPECT_EQ(second.Front(), nullptr);
    EXPECT_EQ(second.Back(), nullptr);
    EXPECT_TRUE(second.GetSceneObject().ActiveSelf()) << "it had wagons behind it";

    // Taking out the second wagon leaves two spacings of 1 between its neighbours; the easing
    // starts from that gap of 2.
    EXPECT_NEAR(Gap(*wagons[0], *wagons[2]), 2.0, 1e-4) << "no jump at the moment of removal";
    Advance(0.25f);
    // Half of the 0.5 seconds has passed, so half of the extra unit is closed. The tolerance of
    // 0.06 equals 0.03 seconds at the closing rate of 2 units per second.
    EXPECT_NEAR(Gap(*wagons[0], *wagons[2]), 1.5, 0.06);
    Advance(0.3f);
    EXPECT_NEAR(Gap(*wagons[0], *wagons[2]), 1.0, 1e-4);
    // Only the gap at the removed wagon eases; those behind hang on their own front wagon and keep
    // their spacing throughout.
    EXPECT_NEAR(Gap(*wagons[2], *wagons[3]), 1.0, 1e-4);
    EXPECT_NEAR(Gap(*wagons[3], *wagons[4]), 1.0, 1e-4);
}

TEST_F(WagonTest, RemovingTheLastWithDisableDeactivatesIt) {
    MakeTrain(3);
    // The flag takes effect here because nothing follows the wagon; in the test above the same
    // flag left a wagon in mid-train active.
    wagons[2]->Remove(0.5f, true);
    EXPECT_FALSE(wagons[2]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(head->LastWagon(), wagons[1]);
    wagons[1]->Remove(0.5f, false);
    EXPECT_TRUE(wagons[1]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(head->LastWagon(), wagons[0]);
}

TEST_F(WagonTest, AddedWagonEasesFromWhereItStandsIntoPlace) {
    MakeTrain(3);
    Wagon& joiner = MakeWagon();
    // Spawned at the engine's point, joining at the back of the train.
    joiner.Tracer()->SetPercent(follower->GetPercent());
    head->LastWagon()->AddBehind(joiner, 0.25f, true);
    EXPECT_EQ(wagons[2]->Back(), &joiner);
    // With the last argument true the joiner starts from where it stood, on the engine's point,
    // and drops back from there to its place as fourth wagon.
    EXPECT_NEAR(Gap(*head, joiner), 0.0, 1e-4);
    Advance(0.3f);
    EXPECT_NEAR(Gap(*wagons[2], joiner), 1.0, 1e-4);
}

TEST_F(WagonTest, WagonsBehindAnInsertFallBackOverTheSlowDownTime) {
    MakeTrain(3);
    Wagon& joiner = MakeWagon();
    wagons[0]->AddBehind(joiner, 0.5f, false);
    EXPECT_EQ(joiner.Back(), wagons[1]);
    EXPECT_NEAR(Gap(*wagons[0], joiner), 1.0, 1e-4) << "placed at once";
    // For a moment the joiner and the wagon behind it share one point, both 1 unit after
    // wagons[0]. The old wagon then falls back by 1 unit over the 0.5 seconds, taking those behind
    // it along.
    EXPECT_NEAR(Gap(*wagons[0], *wagons[1]), 1.0, 1e-4) << "the one behind has not moved yet";
    Advance(0.6f);
    EXPECT_NEAR(Gap(joiner, *wagons[1]), 1.0, 1e-4);
    EXPECT_NEAR(Gap(*wagons[1], *wagons[2]), 1.0, 1e-4);
}

TEST_F(WagonTest, SetLengthEasesTheGapOverItsDuration) {
    MakeTrain(2);
    wagons[0]->SetLength(3.0f, 1.0f);
    EXPECT_NEAR(Gap(*head, *wagons[0]), 1.0, 1e-4);
    Advance(0.5f);
    // Halfway from 1 to 3 after half of the second; the gap grows by 2 units per second, so 0.1
    // allows for 0.05 seconds.
    EXPECT_NEAR(Gap(*head, *wagons[0]), 2.0, 0.1);
    Advance(0.6f);
    EXPECT_NEAR(Gap(*head, *wagons[0]), 3.0, 1e-4);
    EXPECT_NEAR(Gap(*wagons[0], *wagons[1]), 1.0, 1e-4);

    wagons[0]->SetLength(0.0f, 0.0f);
    // Called by hand because no time passes here, so the engine does not move and raise its event.
    head->UpdateOffsets();
    EXPECT_NEAR(Gap(*head, *wagons[0]), 0.0, 1e-4) << "length 0 rides on the engine's point";
}

TEST_F(WagonTest, WagonsPileUpAtTheStartInsteadOfLeavingTheSpline) {
    follower->SetDistance(1.5);
    MakeTrain(3);
    // With the engine at 1.5 the first wagon fits at 0.5. The second would need -0.5 and stops at
    // exactly 0, and the third, measured from there, stops at 0 too.
    EXPECT_NEAR(Distance(*wagons[0]), 0.5, 1e-4);
    EXPECT_EQ(wagons[1]->Tracer()->GetPercent(), 0.0);
    EXPECT_EQ(wagons[2]->Tracer()->GetPercent(), 0.0);
}

TEST_F(WagonTest, LinksNeverCloseALoop) {
    MakeTrain(3);
    // In a ring there would be no last wagon, and a walk along the back links would never end.
    EXPECT_THROW(wagons[2]->SetBack(head), std::invalid_argument);
    EXPECT_THROW(wagons[1]->SetBack(wagons[1]), std::invalid_argument);
    EXPECT_THROW(wagons[1]->AddBehind(*wagons[1], 0.0f, false), std::invalid_argument);
    // Moving a wagon of the train further back relinks it cleanly.
    wagons[2]->AddBehind(*wagons[0], 0.0f, false);
    // The train now runs head, wagons[1], wagons[2], wagons[0]; the moved wagon had to be taken
    // out of its old place before joining at the back.
    EXPECT_EQ(head->Back(), wagons[1]);
    EXPECT_EQ(head->LastWagon(), wagons[0]);
}

// Long trains are placed in one go (on the workers when there are any): each wagon must still land exactly
// where placing it alone, the moment its percent is known, puts it.
TEST_F(WagonTest, ALongTrainLandsExactlyWhereOneByOnePlacingPutsIt) {
    spline.SetPoints(QuarterCircle(40.0f));
    // The quarter circle is about 62.8 units long and the train takes 150 * 0.3 = 45, so neither
    // the engine nor the last wagon touches an end, where clamping would hide differences.
    follower->SetDistance(55.0);
    Transform& carriage = Create("Carriage").GetTransform();
    // Moved, turned and unevenly scaled, so that the conversion from world to the parent's space
    // is put to the test too.
    carriage.SetPosition({3, 1, -2});
    carriage.SetEulerAngles({0, 30, 10});
    carriage.SetLocalScale({2, 1, 0.5f});
    MakeTrain(150, 0.3f, &carriage);
    for (Wagon* wagon : wagons)
        wagon->Tracer()->motionOffset = {0.5f, 0.25f};
    // The offsets were set after the train was placed; it takes a move of the engine to apply
    // them.
    Advance(0.5f);
    // Sits under the same parent as the wagons, so its local values come from the same conversion
    // and can be compared exactly.
    Transform& reference = Create("Reference", &carriage).GetTransform();
    const Wagon* front = head;
    for (const Wagon* wagon : wagons) {
        // The spacing is written as 0.3f because the wagons hold it as a float; widened to double
        // it differs from 0.3, which could break the exact comparison below.
        const double percent = spline.Travel(front->Tracer()->GetPercent(), 0.3f, SplineDirection::Backward);
        ASSERT_EQ(wagon->Tracer()->GetPercent(), percent);
        const SplineSample sample = spline.Evaluate(percent);
        reference.SetPosition(sample.position + sample.Right() * 0.5f + sample.up * 0.25f);
        reference.SetRotation(sample.Rotation());
        const Transform& placed = wagon->GetTransform();
        ASSERT_EQ(placed.LocalPosition(), reference.LocalPosition());
        const Quaternion& rotation = placed.LocalRotation();
        const Quaternion& expected = reference.LocalRotation();
        // Compared component by component, which is stricter than asking for the same rotation: a
        // quaternion and its negative turn alike but would fail here.
        ASSERT_TRUE(rotation.x == expected.x && rotation.y == expected.y && rotation.z == expected.z &&
                    rotation.w == expected.w);
        front = wagon;
    }
}

TEST_F(WagonTest, AListenerInALongTrainHearsItsMoveAfterTheWagonsInFrontAndBeforeThoseBehind) {
    follower->SetDistance(90.0);
    MakeTrain(150, 0.5f);
    // Taken before the engine moves, so the listener can tell whether the wagon behind it has been
    // moved yet.
    const double behindBefore = wagons[81]->Tracer()->GetPercent();
    int heard = 0;
    wagons[80]->Tracer()->onMotionApplied += [&] {
        ++heard;
        const SplineTracer& ahead = *wagons[79]->Tracer();
        // Exact equality holds because these wagons have no motion offset and no parent: the
        // position is the sample itself.
        EXPECT_EQ(ahead.GetTransform().Position(), spline.Evaluate(ahead.GetPercent()).position);
        EXPECT_EQ(wagons[81]->Tracer()->GetPercent(), behindBefore);
    };
    follower->SetDistance(92.0);
    // The listener was added after the train had been built, so only the move to 92 counts.
    EXPECT_EQ(heard, 1);
    EXPECT_NEAR(Distance(*wagons[149]), 92.0 - 75.0, 1e-4);
}

TEST_F(WagonTest, DestroyedWagonLeavesTheTrainJoined) {
    MakeTrain(3);
    Scene().DestroyImmediate(wagons[1]->GetSceneObject());
    // The pointer wagons[1] dangles from here on and must not be followed; only its neighbours are
    // asked.
    EXPECT_EQ(wagons[0]->Back(), wagons[2]);
    EXPECT_EQ(wagons[2]->Front(), wagons[0]);
}

TEST_F(WagonTest, WagonThatNeverCameToLifeLeavesTheTrainWhenDestroyed) {
    MakeTrain(2);
    SceneObject& object = Create("Sleeper");
    // Deactivated before the wagon is added, so the component is never created and its destruction
    // has to unlink it all the same.
    object.SetActive(false);
    Wagon& sleeper = object.AddComponent<Wagon>();
    ASSERT_FALSE(sleeper.IsCreated());
    wagons[0]->AddBehind(sleeper, 0.0f, false);
    Scene().DestroyImmediate(object);
    EXPECT_EQ(wagons[0]->Back(), wagons[1]);
    EXPECT_EQ(wagons[1]->Front(), wagons[0]);
    // Runs a placement through the train, which would trip over any link still pointing at the
    // destroyed wagon.
    follower->SetDistance(30.0);
    EXPECT_NEAR(Gap(*wagons[0], *wagons[1]), 1.0, 1e-4);
}

TEST_F(WagonTest, WagonFindsItsNewTracerOnceTheOldOneIsDestroyed) {
    MakeTrain(1);
    Wagon& wagon = *wagons[0];
    // Destroys the tracer component only; the wagon and its links stay.
    Scene().DestroyImmediate(*wagon.Tracer());
    EXPECT_EQ(wagon.Tracer(), nullptr);
    auto& fresh = wagon.GetSceneObject().AddComponent<SplinePositioner>();
    fresh.spline = &spline;
    // The wagon is not told about the new positioner; asking for the tracer is enough to find it.
    EXPECT_EQ(wagon.Tracer(), &fresh);
    follower->SetDistance(30.0);
    EXPECT_NEAR(Distance(wagon), 29.0, 1e-4);
}

} // namespace
