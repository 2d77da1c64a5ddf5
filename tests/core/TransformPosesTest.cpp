#include "platform/core/TransformPoses.h"

#include "support/EngineFixture.h"

#include <array>
#include <bit>
#include <vector>

using namespace gatecrash::platform;

namespace {

class TransformPosesTest : public gatecrash::testing::EngineFixture {
protected:
    // A root, two wagons under it, three riders on each; the second rider of each carries a child.
    std::vector<Transform*> Train() {
        std::vector<Transform*> all;
        Transform& root = Create("Train").GetTransform();
        all.push_back(&root);
        for (int w = 0; w < 2; ++w) {
            Transform& wagon = Create("Wagon", &root).GetTransform();
            all.push_back(&wagon);
            for (int r = 0; r < 3; ++r) {
                Transform& rider = Create("Rider", &wagon).GetTransform();
                rider.SetLocalPosition({0.3f * r, 1.1f, -0.7f * w});
                rider.SetLocalEulerAngles({5.0f * r, 17.0f * w, 3.0f});
                all.push_back(&rider);
                if (r == 1) all.push_back(&Create("Hat", &rider).GetTransform());
            }
        }
        return all;
    }
    // Moves the root and the wagons, as the train does each frame.
    static void Move(const std::vector<Transform*>& train, float t) {
        train[0]->SetPosition({t, 0.25f, 3 * t});
        for (Transform* transform : train)
            if (transform->GetSceneObject().GetName() == "Wagon") {
                transform->SetLocalPosition({0.5f, 0, 2 * t});
                transform->SetLocalRotation(Quaternion::Euler({0, 40 * t, 10}));
            }
    }
    static bool SameBits(const Vector3& a, const Vector3& b) {
        return std::bit_cast<std::array<float, 3>>(a) == std::bit_cast<std::array<float, 3>>(b);
    }
    static bool SameBits(const Quaternion& a, const Quaternion& b) {
        return std::bit_cast<std::array<float, 4>>(a) == std::bit_cast<std::array<float, 4>>(b);
    }
};

// Poses kept on the workers are bit for bit those read one by one on the main thread: for a mix of riders, a
// transform asked twice, a rider's child beside its parent, and transforms kept already.
TEST_F(TransformPosesTest, PosesWorkedOutOnTheWorkersAreThoseReadOneByOne) {
    const std::vector<Transform*> ahead = Train();
    const std::vector<Transform*> reference = Train();
    for (const float t : {0.5f, 1.25f}) {
        Move(ahead, t);
        Move(reference, t);
        ahead[3]->Position(); // a rider kept already, its wagon with it
        std::vector<const Transform*> asked;
        for (std::size_t i = 2; i < ahead.size(); ++i)
            if (ahead[i]->GetSceneObject().GetName() != "Wagon") asked.push_back(ahead[i]);
        asked.push_back(ahead[4]);
        TransformPoses::Keep(asked);
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(SameBits(ahead[i]->Position(), reference[i]->Position()));
            EXPECT_TRUE(SameBits(ahead[i]->Rotation(), reference[i]->Rotation()));
            EXPECT_TRUE(SameBits(ahead[i]->LossyScale(), reference[i]->LossyScale()));
        }
    }
}

} // namespace
