#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace gatecrash::testing {

// A Bullet collision world (no dynamics) on a broadphase of its own, for the broadphase's tests and
// benchmarks: objects are put in place, then moved by hand and handed to the broadphase as the physics world
// does. Header only, so that the benchmarks can use it too.
template <class Broadphase> class CollisionScene {
public:
    CollisionScene() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
        world.setForceUpdateAllAabbs(false);
        // As the physics world sets it: boxes are stretched along their motion.
        broadphase.setVelocityPrediction(0.5f);
    }
    ~CollisionScene() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    // `shape` must outlive the scene.
    btCollisionObject& Add(btCollisionShape& shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
        return *objects.back();
    }
    void Move(btCollisionObject& object, const btVector3& by) {
        object.getWorldTransform().getOrigin() += by;
        world.updateSingleAabb(&object);
    }
    // The broadphase's own pass over its pairs, as at the start of a world step.
    void FindPairs() { broadphase.calculateOverlappingPairs(&dispatcher); }

    Broadphase& Inner() { return broadphase; }
    const Broadphase& Inner() const { return broadphase; }

private:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    Broadphase broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

} // namespace gatecrash::testing
