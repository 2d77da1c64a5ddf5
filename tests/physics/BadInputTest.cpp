/*
 * Feeds physics components values that are negative, too large or not finite, and expects an error
 * while the old value stays. One test runs a table of such values through setters and transforms
 * beside a falling capsule, which shows that the world still simulates. Another follows a refused
 * parent pose to the bodies below and beside it. The last sends values through Reflect, using a
 * visitor that writes one named field. Transform moves are judged only after a physics step.
 */
#include "support/PhysicsFixture.h"

#include "platform/core/FieldVisitor.h"

#include <cmath>
#include <functional>
#include <limits>

namespace gatecrash::testing {
namespace {

using namespace platform;

// NaN compares unequal to everything, itself included, so a kept check written as == against the
// old value fails if a NaN got through.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class BadInputTest : public PhysicsFixture {};

bool IsFiniteVector(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One bad value and the evidence that it was refused. The name also becomes the object's name, so
// it must appear letter for letter inside error.
struct BadSetting {
    const char* name;
    std::function<void(SceneObject&)> apply;
    std::function<bool(SceneObject&)> kept; // the previous value is still there
    std::string error;                      // after "<Type> on '<name>': "
};

// The kept checks lean on component defaults: box size 1, radius 0.5, capsule height 2 along Y,
// mass 1, no drag. Changing a default breaks rows here even if refusal still works.
TEST_F(BadInputTest, BadSettingsAreRefusedWithAnErrorAndTheWorldStaysSound) {
    // Numbers in the expected texts have at most six significant digits, as %g prints them: 3e5f
    // appears as 300000, but 1e6f as 1e+06.
    const BadSetting cases[] = {
        {"negative box size",
         [](SceneObject& o) {
             o.GetComponent<BoxCollider>()->SetSize({-1, 1, 1});
         },
         [](SceneObject& o) { return o.GetComponent<BoxCollider>()->Size() == Vector3::One(); },
         "BoxCollider on 'negative box size': size (-1, 1, 1) must be finite and not negative"},
        {"NaN box centre",
         [](SceneObject& o) {
             o.GetComponent<BoxCollider>()->SetCenter({NaN, 0, 0});
         },
         [](SceneObject& o) { return o.GetComponent<BoxCollider>()->Center() == Vector3::Zero(); },
         "BoxCollider on 'NaN box centre': center (nan, 0, 0) is not finite"},
        {"negative sphere radius", [](SceneObject& o) { o.GetComponent<SphereCollider>()->SetRadius(-0.5f); },
         [](SceneObject& o) { return o.GetComponent<SphereCollider>()->Radius() == 0.5f; },
         "SphereCollider on 'negative sphere radius': radius -0.5 must be finite and not negative"},
        {"negative capsule height", [](SceneObject& o) { o.GetComponent<CapsuleCollider>()->SetHeight(-2); },
         [](SceneObject& o) { return o.GetComponent<CapsuleCollider>()->Height() == 2; },
         "CapsuleCollider on 'negative capsule height': height -2 must be finite and not negative"},
        {"capsule direction 3", [](SceneObject& o) { o.GetComponent<CapsuleCollider>()->SetDirection(3); },
         [](SceneObject& o) { return o.GetComponent<CapsuleCollider>()->Direction() == 1; },
         "CapsuleCollider on 'capsule direction 3': direction 3 must be 0 (X), 1 (Y) or 2 (Z)"},
        {"zero mass", [](SceneObject& o) { o.GetComponent<RigidBody>()->SetMass(0); },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->Mass() == 1; },
         "RigidBody on 'zero mass': mass 0 must be positive and finite"},
        {"negative mass", [](SceneObject& o) { o.GetComponent<RigidBody>()->SetMass(-3); },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->Mass() == 1; },
         "RigidBody on 'negative mass': mass -3 must be positive and finite"},
        {"negative drag", [](SceneObject& o) { o.GetComponent<RigidBody>()->SetDrag(-1); },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->Drag() == 0; },
         "RigidBody on 'negative drag': drag -1 must be finite and not negative"},
        {"NaN velocity",
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->SetVelocity({0, NaN, 0});
         },
         [](SceneObject& o) { return IsFiniteVector(o.GetComponent<RigidBody>()->Velocity()); },
         "RigidBody on 'NaN velocity': velocity (0, nan, 0) is not finite"},
        {"NaN body position",
         [](SceneObject& o) {
             // The body's setter and the transform are separate ways in with different messages:
             // this one says only "not finite", the transform's adds the ±100000 limit.
             o.GetComponent<RigidBody>()->SetPosition({NaN, 20, 0});
         },
         [](SceneObject& o) { return o.GetTransform().Position() == Vector3(0, 20, 0); },
         "RigidBody on 'NaN body position': position (nan, 20, 0) is not finite"},
        {"NaN transform position",
         [](SceneObject& o) {
             // The error comes from the RigidBody, not the transform, and the transform must then
             // read (0, 20, 0) again.
             o.GetTransform().SetPosition({0, NaN, 0});
         },
         [](SceneObject& o) { return o.GetTransform().Position() == Vector3(0, 20, 0); },
         "RigidBody on 'NaN transform position': position (0, nan, 0) is not finite or beyond ±100000"},
        // Finite but beyond what Bullet stays sound with.
        {"huge box size",
         [](SceneObject& o) {
             // 1e15 is a valid float, so a finiteness test alone would let it pass; the limit of
             // 10000 stops it.
             o.GetComponent<BoxCollider>()->SetSize({1e15f, 1, 1});
         },
         [](SceneObject& o) { return o.GetComponent<BoxCollider>()->Size() == Vector3::One(); },
         "BoxCollider on 'huge box size': size (1e+15, 1, 1) is beyond 10000"},
        {"huge sphere radius", [](SceneObject& o) { o.GetComponent<SphereCollider>()->SetRadius(2e4f); },
         [](SceneObject& o) { return o.GetComponent<SphereCollider>()->Radius() == 0.5f; },
         "SphereCollider on 'huge sphere radius': radius 20000 is beyond 10000"},
        {"far box centre",
         [](SceneObject& o) {
             o.GetComponent<BoxCollider>()->SetCenter({0, 0, 1e6f});
         },
         [](SceneObject& o) { return o.GetComponent<BoxCollider>()->Center() == Vector3::Zero(); },
         "BoxCollider on 'far box centre': center (0, 0, 1e+06) is beyond ±100000"},
        {"huge mass", [](SceneObject& o) { o.GetComponent<RigidBody>()->SetMass(1e12f); },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->Mass() == 1; },
         "RigidBody on 'huge mass': mass 1e+12 is outside 0.001..1e+06"},
        {"tiny mass", [](SceneObject& o) { o.GetComponent<RigidBody>()->SetMass(1e-9f); },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->Mass() == 1; },
         "RigidBody on 'tiny mass': mass 1e-09 is outside 0.001..1e+06"},
        {"fast velocity",
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->SetVelocity({0, 0, 1e7f});
         },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->Velocity() == Vector3::Zero(); },
         "RigidBody on 'fast velocity': velocity (0, 0, 1e+07) is beyond ±10000"},
        {"fast spin",
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->SetAngularVelocity({1e9f, 0, 0});
         },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->AngularVelocity() == Vector3::Zero(); },
         "RigidBody on 'fast spin': angular velocity (1e+09, 0, 0) is beyond ±10000"},
        {"far body position",
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->SetPosition({1e15f, 20, 0});
         },
         [](SceneObject& o) { return o.GetTransform().Position() == Vector3(0, 20, 0); },
         "RigidBody on 'far body position': position (1e+15, 20, 0) is beyond ±100000"},
        {"far transform position",
         [](SceneObject& o) {
             o.GetTransform().SetPosition({0, 20, 3e5f});
         },
         [](SceneObject& o) { return o.GetTransform().Position() == Vector3(0, 20, 0); },
         "RigidBody on 'far transform position': position (0, 20, 300000) is not finite or beyond ±100000"},
        {"huge world scale",
         [](SceneObject& o) {
             // The evidence is in the bounds: at scale 1 the unit box is about 1 wide, under the 2
             // allowed, while the refused scale would make it 1e15.
             o.GetTransform().SetLocalScale({1e15f, 1, 1});
         },
         [](SceneObject& o) { return o.GetComponent<BoxCollider>()->GetBounds().Size().x < 2; },
         "BoxCollider on 'huge world scale': world scale (1e+15, 1, 1) is not finite or beyond 10000; using "
         "1"},
        {"scaled past the largest shape",
         [](SceneObject& o) {
             // Neither number is out of range alone: 5000 and 9 are both under 10000. Their
             // product, 45000, is not, so the scale falls back to 1 and the box stays 5000 wide,
             // just under the 5001 checked.
             o.GetComponent<BoxCollider>()->SetSize({5000, 1, 1});
             o.GetTransform().SetLocalScale({9, 1, 1});
         },
         [](SceneObject& o) { return o.GetComponent<BoxCollider>()->GetBounds().Size().x < 5001; },
         "BoxCollider on 'scaled past the largest shape': scaled size (45000, 1, 1) is beyond 10000; using "
         "scale 1"},
        {"infinite force",
         [](SceneObject& o) {
             // With gravity off nothing else pushes the body, so had the force been taken, the
             // steps after it would have left x infinite instead of zero.
             o.GetComponent<RigidBody>()->AddForce({INFINITY, 0, 0});
         },
         [](SceneObject& o) { return o.GetComponent<RigidBody>()->Velocity() == Vector3::Zero(); },
         "RigidBody on 'infinite force': force (inf, 0, 0) is not finite"},
    };
    Floor();
    // Shares the world with the bad objects but stands well below and beside them, so its fall
    // shows whether the world itself still works.
    SceneObject& bystander = Capsule("Bystander", {5, 3, 0});
    for (const BadSetting& c : cases) {
        SceneObject& object = Create(c.name);
        // With gravity off the object stays exactly here, so the pose checks need no tolerance.
        object.GetTransform().SetPosition({0, 20, 0});
        object.AddComponent<RigidBody>().SetUseGravity(false);
        // Each object gets all three colliders, because the rows dereference whatever GetComponent
        // returns for the type they test.
        object.AddComponent<BoxCollider>();
        object.AddComponent<SphereCollider>();
        object.AddComponent<CapsuleCollider>();
        StepPhysics();
        c.apply(object);
        // The body takes up transform changes during a step, so the rows that move the transform
        // need this before kept is asked.
        StepPhysics(2);
        EXPECT_TRUE(c.kept(object)) << c.name;
        EXPECT_TRUE(Logs().Contains(LogLevel::Error, c.error + "; the previous value is kept")) << c.name;
        // Rows reuse the same position, so this object must be gone before the next one is created
        // or the two would collide.
        Scene().DestroyImmediate(object);
    }
    // Ample time to land: falling from 3 to 1 takes about 0.64 s, or 32 steps of 0.02 s, and the
    // rows have already run three steps each.
    StepPhysics(50);
    EXPECT_NEAR(bystander.GetTransform().Position().y, 1.0f, 0.02f); // still simulated, landed on the floor
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::Down(), hit));
    // A query has no previous value to keep, so a NaN origin is reported as a miss.
    EXPECT_FALSE(Physics::Raycast({NaN, 10, 0}, Vector3::Down(), hit));
}

// Hands a scene-data value to one named field, as the scene loader does.
class OneFieldWriter : public FieldVisitor {
public:
    OneFieldWriter(std::string field, float value) : field(std::move(field)), value(value) {}
    // Writes through the reference without any check, so a refusal seen in the test has to come
    // from the component's Reflect.
    void Value(std::string_view name, float& target) override {
        if (name == field) target = value;
    }
    // Spreads the one value over all axes: -2 becomes (-2, -2, -2).
    void Value(std::string_view name, Vector3& target) override {
        if (name == field) target = {value, value, value};
    }
    // The empty overrides leave fields of these types as they are, so that only the named field
    // changes.
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view name, int& target) override {
        if (name == field) target = static_cast<int>(value);
    }
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, Vector2&) override {}
    void Value(std::string_view, Vector3Int&) override {}
    void Value(std::string_view, Quaternion&) override {}
    void Value(std::string_view, Color&) override {}
    void Value(std::string_view, Gradient&) override {}
    void Value(std::string_view, AnimationCurve&) override {}
    void Value(std::string_view, AssetReference&) override {}
    void Enum(std::string_view, int&, std::span<const EnumEntry>) override {}
    void Reference(std::string_view, RefBase&, const RefTarget&) override {}
    void Event(std::string_view, SceneEventBase&) override {}
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    std::size_t BeginList(std::string_view, std::size_t size) override { return size; }
    void EndList() override {}

private:
    std::string field;
    float value;
};

// The put-back moves what is below the refused body: a body there, moved by code in the same frame, goes
// where its transform is under the parent as put back, as do bodies beside them.
TEST_F(BadInputTest, BodiesBelowARefusedPoseFollowTheParentAsPutBack) {
    // Position is relative to the parent, or to the world when parent is null. Without gravity,
    // only the test's own moves change a pose.
    const auto floating = [this](std::string name, Transform* parent, const Vector3& local) -> RigidBody& {
        SceneObject& object = Create(std::move(name), parent);
        object.GetTransform().SetLocalPosition(local);
        object.AddComponent<SphereCollider>();
        auto& body = object.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        return body;
    };
    RigidBody& parent = floating("Parent", nullptr, {0, 5, 0});
    RigidBody& child = floating("Child", &parent.GetTransform(), {2, 0, 0});
    RigidBody& beside = floating("Beside", nullptr, {10, 5, 0});
    // Lets the bodies take up their starting poses, so that (0, 5, 0) is the pose the parent goes
    // back to.
    StepPhysics();
    // Until the parent is put back, the child's world position is NaN too, although its own local
    // move is valid.
    parent.GetTransform().SetPosition({NaN, 5, 0});
    child.GetTransform().SetLocalPosition({3, 0, 0});
    beside.GetTransform().SetPosition({10, 6, 0});
    StepPhysics();
    EXPECT_TRUE(Logs().Contains(LogLevel::Error,
                                "RigidBody on 'Parent': position (nan, 5, 0) is not finite or "
                                "beyond ±100000; the previous value is kept"));
    EXPECT_EQ(parent.GetTransform().Position(), Vector3(0, 5, 0));
    // Parent (0, 5, 0) plus local (3, 0, 0) gives (3, 5, 0). A NaN in the body's position would
    // fail this as well, since NaN is not less than anything.
    EXPECT_LT((child.Position() - Vector3(3, 5, 0)).Magnitude(), 1e-4f);
    EXPECT_LT((beside.Position() - Vector3(10, 6, 0)).Magnitude(), 1e-4f);
}

// The good mass is loaded before the bad one: 2.5 must survive the -1, which shows that the last
// good value is kept and not the default of 1.
TEST_F(BadInputTest, SceneDataGoesThroughTheSameChecks) {
    SceneObject& object = Create("Loaded");
    auto& body = object.AddComponent<RigidBody>();
    auto& box = object.AddComponent<BoxCollider>();
    auto& capsule = object.AddComponent<CapsuleCollider>();
    OneFieldWriter goodMass("mass", 2.5f);
    body.Reflect(goodMass);
    OneFieldWriter badMass("mass", -1);
    body.Reflect(badMass);
    OneFieldWriter badSize("size", -2);
    box.Reflect(badSize);
    OneFieldWriter height("height", 3);
    capsule.Reflect(height);
    // Goes in through the int overload; the check below expects it to mean all rotations plus
    // position X.
    OneFieldWriter constraints("constraints", 114);
    body.Reflect(constraints);

    EXPECT_EQ(body.Mass(), 2.5f);
    EXPECT_EQ(box.Size(), Vector3::One());
    EXPECT_EQ(capsule.Height(), 3);
    EXPECT_EQ(body.Constraints(),
              RigidBodyConstraints::FreezeRotation | RigidBodyConstraints::FreezePositionX);
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Error,
        "RigidBody on 'Loaded': mass -1 must be positive and finite; the previous value is kept"));
}

} // namespace
} // namespace gatecrash::testing
