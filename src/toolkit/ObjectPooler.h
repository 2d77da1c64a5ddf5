#pragma once

#include "platform/core/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <queue>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gatecrash::platform {
class Template;
} // namespace gatecrash::platform

namespace gatecrash {

// Pools of ready-made scene objects keyed by tag: objects are lent out and given back instead of being
// created and destroyed. The one pooler of a scene publishes itself as `init`.
class ObjectPooler : public platform::Component {
public:
    using ObjectQueue = std::queue<platform::Ref<platform::SceneObject>>;
    // Ceilings that keep a scene's pools finite: a larger size fills this many objects, pools declared past
    // the count are not filled; both with an error line.
    static constexpr int MAX_POOL_SIZE = 10000;
    static constexpr std::size_t MAX_POOLS = 256;

    struct Pool {
        std::string tag;
        // Scene data calls it "template", which C++ reserves.
        platform::AssetReference template_;
        int size = 0;
        // Cycling pool: a handed-out object stays queued and comes round again in turn.
        bool forceReusable = true;
        platform::Ref<platform::Transform> parent;

        void Reflect(platform::FieldVisitor& v);
    };

    static ObjectPooler* init() { return instance.Get(); }

    std::vector<Pool> pools;
    // Idle (or cycling) objects of each pool, oldest first.
    std::unordered_map<std::string, ObjectQueue> poolDictionary;

    template <class T> T* SpawnFromPool(const std::string& tag);
    platform::SceneObject* SpawnFromPool(const std::string& tag);
    // Re-parents keeping the world position; a null parent moves the object to the scene root.
    platform::SceneObject* SpawnFromPool(const std::string& tag, platform::Transform* parent);
    platform::SceneObject* SpawnFromPool(const std::string& tag, const platform::Vector3& position,
                                         const platform::Quaternion& rotation);
    platform::SceneObject* SpawnFromPool(const std::string& tag, const platform::Vector3& position,
                                         const platform::Quaternion& rotation, platform::Transform* parent);
    // Neither the object's origin nor an earlier return is checked.
    void ReturnToPool(platform::SceneObject& objToReturn, const std::string& tag, bool worldPositionStays,
                      bool disableObject);
    // Null (with a warning line) when the tag has no pool.
    ObjectQueue* ObjectPool(const std::string& tag);

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    platform::SceneObject* _SpawnFromPool(const std::string& tag);
    bool CheckTagValid(const std::string& tag);
    void Initialization();
    // The first declared pool with the tag.
    const Pool* FindPool(const std::string& tag) const;
    // A fresh instance under the pool's holder, named like the template; null when it cannot be loaded.
    platform::SceneObject* CreateInstance(const Pool& pool);
    const platform::Template* LoadTemplate(const Pool& pool);
    // Gives the object its spawn notice; passes null through.
    static platform::SceneObject* Notified(platform::SceneObject* object);

    // Templates held for the pooler's lifetime, one load each, released on destruction.
    std::vector<std::pair<platform::AssetReference, const platform::Template*>> heldTemplates;

    static platform::Ref<ObjectPooler> instance;
};

template <class T> T* ObjectPooler::SpawnFromPool(const std::string& tag) {
    platform::SceneObject* object = Notified(_SpawnFromPool(tag));
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace gatecrash
