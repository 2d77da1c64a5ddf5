/*
 * Drops the same crowd of 160 bodies into two Bullet worlds that differ only in the flag given to
 * the dispatcher's SetParallel, and demands bit-identical results. The test steps the two in turn
 * and compares them after each step, first the contact manifolds, then trigger overlaps and poses.
 * Both worlds add their objects in the same order, so an object's index names its counterpart in
 * the other world, where pointers could not. The comparers return a text naming the first
 * mismatch, which a failing assertion prints.
 */
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/PhysicsObjectInfo.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace gatecrash::testing {
namespace {

using platform::ContactDispatcher;
using platform::PhysicsObjectInfo;

// Stricter than comparing floats with ==: 0.0 and -0.0 count as different, while a NaN equals an
// identical NaN. The fourth component that Bullet's vectors carry has to match as well.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A bare Bullet world on the game's dispatcher: a small floor that bodies of every shape fall onto, slide off
// and knock into each other, with trigger boxes in their way. Pairs appear and end all through the run.
class CrowdWorld {
public:
    explicit CrowdWorld(bool parallel)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        dispatcher.SetParallel(parallel);
        Add(0, Shape<btBoxShape>(btVector3(8, 0.5f, 8)), btVector3(0, -0.5f, 0));
        for (int i = 0; i < 4; ++i)
            Add(0, Shape<btBoxShape>(btVector3(1, 1, 1)), btVector3(-6.0f + 4 * i, 1, 0), true);
        for (int i = 0; i < BODIES; ++i) {
            // i / 8 is integer division, giving 20 layers 1.1 apart, from y = 1 up to 21.9. The z
            // term depends only on i % 8, so the bodies form eight columns: i = 1 and i = 9 both
            // get x = -5, z = 3, at y = 1 and 2.1.
            const btVector3 at(-7.0f + (i % 8) * 2, 1.0f + (i / 8) * 1.1f, -7.0f + (i * 5 % 8) * 2);
            btRigidBody& body = Add(1, BodyShape(i), at);
            // Computed from i alone, with nothing random, so both worlds start with the same
            // motion: body 0 gets (-3, 0, -6), body 4 gets (0, 0, 6).
            body.setLinearVelocity(btVector3((i % 3) - 1.0f, 0, (i % 5) - 2.0f) * 3);
            body.setAngularVelocity(btVector3(0.3f * (i % 4), 0, 0.2f * (i % 3)));
        }
    }

    // The bodies leave while the world is still whole. Left to member destruction they would be
    // freed first, and the world's own destructor would then walk over dangling pointers.
    ~CrowdWorld() {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }
    CrowdWorld(const CrowdWorld&) = delete;
    CrowdWorld& operator=(const CrowdWorld&) = delete;

    // With zero substeps allowed, Bullet makes exactly one step of the length given and carries no
    // leftover time over, so both worlds advance equally on each call.
    void Step() { world.stepSimulation(1.0f / 50, 0, 1.0f / 50); }
    int ManifoldCount() { return dispatcher.getNumManifolds(); }
    btDiscreteDynamicsWorld& World() { return world; }
    ContactDispatcher& Dispatcher() { return dispatcher; }
    int IndexOf(const btCollisionObject* object) {
        return world.getCollisionObjectArray().findLinearSearch(const_cast<btCollisionObject*>(object));
    }

    static constexpr int BODIES = 160;

private:
    template <class T, class... Args> btCollisionShape* Shape(Args&&... args) {
        shapes.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return shapes.back().get();
    }

    btCollisionShape* BodyShape(int i) {
        switch (i % 5) {
        case 0:
            return Shape<btCapsuleShape>(0.4f, 1.0f);
        case 1:
            return Shape<btSphereShape>(0.5f);
        case 2:
            return Shape<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f));
        case 3:
            return Shape<btCylinderShape>(btVector3(0.4f, 0.5f, 0.4f));
        default: {
            auto* compound = static_cast<btCompoundShape*>(Shape<btCompoundShape>());
            btTransform offset = btTransform::getIdentity();
            offset.setOrigin(btVector3(0.5f, 0, 0));
            // A compound does not own its children, so they go through Shape too, which keeps them
            // alive in shapes.
            compound->addChildShape(offset, Shape<btSphereShape>(0.4f));
            offset.setOrigin(btVector3(-0.5f, 0, 0));
            compound->addChildShape(offset, Shape<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f)));
            return compound;
        }
        }
    }

    btRigidBody& Add(float mass, btCollisionShape* shape, const btVector3& at, bool trigger = false) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia)));
        btRigidBody& body = *bodies.back();
        body.setWorldTransform(pose);
        body.setFriction(0.4f);
        // The body keeps a raw pointer to its info. A deque's push_back leaves references to
        // earlier elements valid, where a growing vector could move them.
        infos.push_back({nullptr, nullptr, 0, trigger});
        body.setUserPointer(&infos.back());
        // The flag is added to those already there, since Bullet marks a body of zero mass as
        // static on construction and that must stay.
        if (trigger)
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(&body);
        return body;
    }

    // Order matters: the dispatcher and the world are constructed from parts declared above them.
    // Destruction runs backwards, so bodies go before the infos and shapes they point to.
    btDefaultCollisionConfiguration configuration;
    ContactDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::deque<PhysicsObjectInfo> infos;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// The first difference between the two worlds' manifolds (in the dispatcher's order, which feeds the solver),
// or "".
std::string CompareManifolds(CrowdWorld& serial, CrowdWorld& parallel) {
    if (serial.ManifoldCount() != parallel.ManifoldCount()) return "manifold count";
    for (int m = 0; m < serial.ManifoldCount(); ++m) {
        const btPersistentManifold& a = *serial.Dispatcher().getManifoldByIndexInternal(m);
        const btPersistentManifold& b = *parallel.Dispatcher().getManifoldByIndexInternal(m);
        const std::string where = "manifold " + std::to_string(m);
        if (serial.IndexOf(a.getBody0()) != parallel.IndexOf(b.getBody0()) ||
            serial.IndexOf(a.getBody1()) != parallel.IndexOf(b.getBody1()) ||
            a.getNumContacts() != b.getNumContacts())
            return where;
        for (int p = 0; p < a.getNumContacts(); ++p) {
            const btManifoldPoint& pa = a.getContactPoint(p);
            const btManifoldPoint& pb = b.getContactPoint(p);
            // The solver writes m_appliedImpulse and reuses it to warm-start the next step, so
            // comparing it covers the solver's result as well as the geometry.
            if (!SameBits(pa.m_localPointA, pb.m_localPointA) ||
                !SameBits(pa.m_localPointB, pb.m_localPointB) ||
                !SameBits(pa.m_normalWorldOnB, pb.m_normalWorldOnB) ||
                !SameBits(pa.m_distance1, pb.m_distance1) ||
                !SameBits(pa.m_appliedImpulse, pb.m_appliedImpulse) || pa.m_lifeTime != pb.m_lifeTime)
                return where + " point " + std::to_string(p);
        }
    }
    return "";
}

std::string CompareTriggersAndPoses(CrowdWorld& serial, CrowdWorld& parallel) {
    const auto& a = serial.Dispatcher().TriggerOverlaps();
    const auto& b = parallel.Dispatcher().TriggerOverlaps();
    if (a.size() != b.size()) return "trigger overlap count";
    for (std::size_t i = 0; i < a.size(); ++i)
        if (serial.IndexOf(a[i].object0) != parallel.IndexOf(b[i].object0) ||
            serial.IndexOf(a[i].object1) != parallel.IndexOf(b[i].object1) || a[i].child0 != b[i].child0 ||
            a[i].child1 != b[i].child1)
            return "trigger overlap " + std::to_string(i);
    auto& objectsA = serial.World().getCollisionObjectArray();
    auto& objectsB = parallel.World().getCollisionObjectArray();
    for (int i = 0; i < objectsA.size(); ++i)
        if (!SameBits(objectsA[i]->getWorldTransform(), objectsB[i]->getWorldTransform()))
            return "pose of object " + std::to_string(i);
    return "";
}

TEST(ParallelNarrowphaseTest, WorkersMakeTheSameManifoldsTriggerOverlapsAndPosesAsTheSerialPass) {
    CrowdWorld serial(false);
    CrowdWorld parallel(true);
    int fewest = 1 << 30, most = 0, triggerSteps = 0;
    for (int step = 1; step <= 150; ++step) {
        serial.Step();
        parallel.Step();
        ASSERT_EQ(CompareManifolds(serial, parallel), "") << "step " << step;
        ASSERT_EQ(CompareTriggersAndPoses(serial, parallel), "") << "step " << step;
        // The first ten steps count towards most but not fewest, so a low count at the very start
        // cannot by itself satisfy the spread check below. Counting the serial world is enough, as
        // the assertions above have just shown the same number in the other.
        if (step > 10) fewest = std::min(fewest, serial.ManifoldCount());
        most = std::max(most, serial.ManifoldCount());
        triggerSteps += serial.Dispatcher().TriggerOverlaps().empty() ? 0 : 1;
    }
    // The run made new pairs and dropped old ones, and the triggers saw bodies.
    EXPECT_GT(most, fewest + 20);
    EXPECT_GT(triggerSteps, 10);
}

} // namespace
} // namespace gatecrash::testing
