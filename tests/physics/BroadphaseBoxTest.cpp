/*
 * Compares the box that BroadphaseBox computes for a body with the one Bullet hands to its own
 * broadphase. A recording broadphase catches Bullet's box during updateSingleAabb, and the fixture
 * compares the two. The tests vary the shape, the kind of body and the continuous setting, and
 * each adds a body before asking for a box.
 */
#include "platform/physics/BroadphaseBox.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace gatecrash::testing {
namespace {

using platform::BroadphaseBox;

// Keeps the last box the world handed over.
class RecordingBroadphase : public btDbvtBroadphase {
public:
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override {
        lastMin = aabbMin;
        lastMax = aabbMax;
        // Still passed on, because the tree underneath must learn of the new box.
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    }
    btVector3 lastMin;
    btVector3 lastMax;
};

// Leaves out the fourth float, which is no part of the box. Even 0 and -0 count as different here.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

class BroadphaseBoxTest : public ::testing::Test {
protected:
    BroadphaseBoxTest()
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {}
    // The world must let go of the body before it is destroyed; each test has added one by now.
    ~BroadphaseBoxTest() override { world.removeRigidBody(body.get()); }

    // Destroys the body held so far, so the caller must have removed it from the world first. Mass
    // 0 makes a static body in Bullet, which needs no inertia.
    void AddBody(btCollisionShape& shape, btScalar mass, int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        body = std::make_unique<btRigidBody>(mass, nullptr, &shape, inertia);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        body->setWorldTransform(btTransform(btQuaternion(0.3f, 0.2f, 0.1f), btVector3(1.1f, 2.3f, -4.7f)));
        world.addRigidBody(body.get());
        // Moved since the last step: the pose it moves from differs from where it is.
        body->setInterpolationWorldTransform(body->getWorldTransform());
        // With continuous on, Bullet's box for a moving body covers both poses; if they were
        // equal, leaving one out would go unnoticed.
        body->setWorldTransform(btTransform(btQuaternion(-0.4f, 0.7f, 0.2f), btVector3(1.9f, 2.1f, -3.3f)));
    }

    // Our box and Bullet's own, bit for bit.
    void ExpectBulletsBox() {
        btVector3 aabbMin;
        btVector3 aabbMax;
        ASSERT_TRUE(BroadphaseBox(world, *body, aabbMin, aabbMax));
        world.updateSingleAabb(body.get());
        EXPECT_TRUE(SameBits(aabbMin, broadphase.lastMin));
        EXPECT_TRUE(SameBits(aabbMax, broadphase.lastMax));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    RecordingBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btCapsuleShape capsule{0.4f, 1.2f};
    std::unique_ptr<btRigidBody> body;
};

TEST_F(BroadphaseBoxTest, IsBulletsBoxForMovingKinematicAndStaticBodies) {
    for (const int flags :
         {0, int{btCollisionObject::CF_KINEMATIC_OBJECT}, int{btCollisionObject::CF_STATIC_OBJECT}}) {
        for (const bool continuous : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "flags " << flags << " continuous " << continuous);
            world.getDispatchInfo().m_useContinuous = continuous;
            // There is no body yet on the first pass.
            if (body) world.removeRigidBody(body.get());
            AddBody(capsule, flags == 0 ? 1.0f : 0.0f, flags);
            ExpectBulletsBox();
        }
    }
}

TEST_F(BroadphaseBoxTest, CompoundShapesToo) {
    btCompoundShape compound;
    btBoxShape box(btVector3(0.5f, 0.25f, 2));
    compound.addChildShape(btTransform(btQuaternion(0.5f, 0, 0), btVector3(0, 1, 0)), &capsule);
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(1, 0, 0.5f)), &box);
    AddBody(compound, 2, 0);
    ExpectBulletsBox();
}

TEST_F(BroadphaseBoxTest, RefusesWhatBulletRefuses) {
    // These are half extents, so the box is 2e6 long. Bullet refuses a non-static object once the
    // squared diagonal of its box reaches 1e12, and here it is about 4e12.
    btBoxShape huge(btVector3(1e6f, 1, 1));
    AddBody(huge, 1, 0);
    btVector3 aabbMin;
    btVector3 aabbMax;
    EXPECT_FALSE(BroadphaseBox(world, *body, aabbMin, aabbMax));
    // A static object of that size is fine.
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    EXPECT_TRUE(BroadphaseBox(world, *body, aabbMin, aabbMax));
}

} // namespace
} // namespace gatecrash::testing
