#include "platform/physics/IslandWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace gatecrash::testing {
namespace {

using platform::IslandWorld;

// One Bullet world with its own parts, filled the same way whichever dynamics world it uses.
template <class World> class Scenery {
public:
    Scenery() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        Add(std::make_unique<btBoxShape>(btVector3(60, 0.5f, 60)), {0, -0.5f, 0}, 0);
        // A grid of falling bodies, every third one on top of another (islands of two), so there are hundreds
        // of islands and several workers' shares of bodies; a kinematic bar sweeps through one row.
        for (int x = 0; x < 24; ++x)
            for (int z = 0; z < 24; ++z) {
                const btVector3 at(x * 3.0f - 16, 0.6f + 0.05f * ((x * 7 + z) % 5), z * 3.0f - 16);
                Add(std::make_unique<btSphereShape>(0.5f), at, 1);
                if ((x + z) % 3 == 0)
                    Add(std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f)),
                        at + btVector3(0.1f, 1.1f, 0), 1);
            }
        kinematic = Add(std::make_unique<btBoxShape>(btVector3(0.3f, 0.5f, 20)), {-38, 0.5f, 0}, 0);
        kinematic->setCollisionFlags(kinematic->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        kinematic->setActivationState(DISABLE_DEACTIVATION);
    }
    ~Scenery() {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            btTransform pose = kinematic->getWorldTransform();
            pose.getOrigin() += btVector3(0.1f, 0, 0);
            kinematic->setWorldTransform(pose);
            world.stepSimulation(0.02f, 0, 0.02f);
        }
    }

    // Every body's pose and velocity, byte for byte.
    std::vector<unsigned char> State() const {
        std::vector<unsigned char> bytes;
        for (const auto& body : bodies) {
            const btTransform& pose = body->getWorldTransform();
            const btVector3 velocity = body->getLinearVelocity();
            Append(bytes, &pose, sizeof(pose));
            Append(bytes, &velocity, sizeof(velocity));
        }
        return bytes;
    }

private:
    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, const btVector3& at, btScalar mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        shapes.push_back(std::move(shape));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    static void Append(std::vector<unsigned char>& bytes, const void* data, std::size_t size) {
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* kinematic = nullptr;
};

TEST(IslandWorldTest, StepsBitForBitAsBulletsOwnWorld) {
    Scenery<btDiscreteDynamicsWorld> serial;
    Scenery<IslandWorld> parallel;
    // Settling, bodies toppling onto each other and falling asleep, and the kinematic bar arriving to wake
    // and push them.
    for (int round = 0; round < 10; ++round) {
        serial.Step(25);
        parallel.Step(25);
        ASSERT_EQ(serial.State(), parallel.State()) << "after " << (round + 1) * 25 << " steps";
    }
}

} // namespace
} // namespace gatecrash::testing
