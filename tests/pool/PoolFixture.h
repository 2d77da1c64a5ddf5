#pragma once

#include "support/DataFixture.h"
#include "toolkit/IPooledObject.h"
#include "toolkit/ObjectPooler.h"

#include "platform/core/Core.h"

#include <string>
#include <vector>

namespace gatecrash::testing {

// Remembers what its object looked like when the pool handed it out or took it back.
class PoolProbe : public platform::Component, public IPooledObject {
public:
    void OnObjectSpawn() override;
    void OnObjectReturn() override;

    int spawns = 0;
    int returns = 0;
    bool activeAtSpawn = false;
    platform::Vector3 positionAtSpawn;
    platform::Quaternion rotationAtSpawn;
    bool activeAtReturn = false;
};

// A scene with the asset bundle loader over a content folder whose bundle "pool" holds the templates "Coin"
// (with a PoolProbe) and "Plain".
class PoolFixture : public DataFixture {
protected:
    PoolFixture();

    // A pooler object built from scene data; `pools` is the JSON list of its pools.
    ObjectPooler& MakePooler(const std::string& pools, const std::string& name = "Pooler");
    // The queued objects of a pool, oldest first.
    std::vector<platform::SceneObject*> Queue(const std::string& tag);
    static std::string PoolJson(const std::string& tag, const std::string& asset, int size, bool reusable);
};

} // namespace gatecrash::testing
