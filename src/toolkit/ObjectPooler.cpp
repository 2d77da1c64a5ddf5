/*
 * Fills one queue of inactive objects per declared pool when the component is created, then lends
 * them out by tag. A spawn takes the oldest live object from the queue, or makes a new one,
 * activates it, places it and lastly notifies it. A cycling pool queues the object again at once,
 * while another pool waits for ReturnToPool. Pool settings stay in the pools list and the queues
 * in poolDictionary, joined by the tag, so both must know a tag before it can be spawned.
 */
#include "toolkit/ObjectPooler.h"

#include "platform/assets/AssetBundles.h"
#include "platform/core/Core.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "toolkit/IPooledObject.h"

#include <algorithm>
#include <string>

namespace gatecrash {

using platform::Log;
using platform::SceneObject;

platform::Ref<ObjectPooler> ObjectPooler::instance;

namespace {
const auto registration = platform::ComponentRegistration<ObjectPooler>("ObjectPooler");

void Place(SceneObject& object, const platform::Vector3& position, const platform::Quaternion& rotation) {
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
}

// The oldest queued object still alive; destroyed ones are dropped on the way.
SceneObject* TakeLive(ObjectPooler::ObjectQueue& queue) {
    while (!queue.empty()) {
        SceneObject* object = queue.front().Get();
        queue.pop();
        // Destruction waits for the end of the frame, so a reference can still resolve to an
        // object that is about to go.
        if (object && !object->IsDestroyPending()) return object;
    }
    return nullptr;
}
} // namespace

void ObjectPooler::Pool::Reflect(platform::FieldVisitor& v) {
    Field(v, "tag", tag);
    Field(v, "template", template_);
    Field(v, "size", size);
    Field(v, "forceReusable", forceReusable);
    Field(v, "parent", parent);
}

void ObjectPooler::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "pools", pools);
}

void ObjectPooler::OnCreate() {
    // A second pooler removes its own scene object and stops here, before it fills pools or
    // replaces the published instance.
    if (instance && instance.Get() != this) {
        platform::Destroy(GetSceneObject());
        return;
    }
    instance = this;
    Initialization();
}

void ObjectPooler::OnDestroy() {
    // The bundle loader may already be gone when the whole engine shuts down.
    auto* bundles = GetEngine().TryService<platform::AssetBundles>();
    // Each entry stands for one successful load, so one release per entry balances them.
    for (const auto& held : heldTemplates)
        if (bundles) bundles->Release(held.first);
    heldTemplates.clear();
}

void ObjectPooler::Initialization() {
    poolDictionary = {};
    if (pools.size() > MAX_POOLS)
        Log::Error(std::to_string(pools.size()) + " pools are declared; only the first " +
                   std::to_string(MAX_POOLS) + " are filled.");
    for (std::size_t p = 0; p < std::min(pools.size(), MAX_POOLS); ++p) {
        Pool& pool = pools[p];
        // The first declaration wins here as in FindPool, so the queue and the settings found for
        // a tag belong together.
        if (poolDictionary.contains(pool.tag)) {
            Log::Error("Pool with tag '" + pool.tag + "' is declared twice; only the first one is filled.");
            continue;
        }
        // The holder must exist before the loop below, since CreateInstance puts new objects under
        // it. It replaces a parent read from scene data.
        pool.parent = &GetScene().CreateObject(pool.tag, &GetTransform()).GetTransform();
        ObjectQueue queue;
        if (pool.size > MAX_POOL_SIZE)
            Log::Error("Pool with tag '" + pool.tag + "' has size " + std::to_string(pool.size) + "; only " +
                       std::to_string(MAX_POOL_SIZE) + " objects are made.");
        for (int i = 0; i < std::min(pool.size, MAX_POOL_SIZE); ++i) {
            SceneObject* object = CreateInstance(pool);
            // Without its template the pool stops filling but is still registered, so a later
            // spawn tries the load again.
            if (!object) break;
            object->SetActive(false);
            queue.push(object);
        }
        poolDictionary.emplace(pool.tag, std::move(queue));
    }
}

bool ObjectPooler::CheckTagValid(const std::string& tag) {
    if (poolDictionary.contains(tag)) return true;
    Log::Warning("Pool with tag '" + tag + "' doesn't excist.");
    return false;
}

const ObjectPooler::Pool* ObjectPooler::FindPool(const std::string& tag) const {
    for (const Pool& pool : pools)
        if (pool.tag == tag) return &pool;
    return nullptr;
}

const platform::Template* ObjectPooler::LoadTemplate(const Pool& pool) {
    // Pools that share a template reference share one load. Failed loads are not remembered.
    for (const auto& [reference, loaded] : heldTemplates)
        if (reference == pool.template_) return loaded;
    auto* bundles = GetEngine().TryService<platform::AssetBundles>();
    if (!bundles) {
        Log::Error("Pool with tag '" + pool.tag + "' cannot create objects: no asset bundle loader.");
        return nullptr;
    }
    const platform::Template* loaded = bundles->LoadTemplate(pool.template_);
    if (loaded) heldTemplates.emplace_back(pool.template_, loaded);
    return loaded;
}

SceneObject* ObjectPooler::CreateInstance(const Pool& pool) {
    const platform::Template* original = LoadTemplate(pool);
    if (!original) return nullptr;
    SceneObject& object = platform::Instantiate(*original, pool.parent.Get());
    object.SetName(original->Objects().front().name);
    return &object;
}

SceneObject* ObjectPooler::_SpawnFromPool(const std::string& tag) {
    if (!CheckTagValid(tag)) return nullptr;
    const Pool* pool = FindPool(tag);
    if (!pool) return nullptr;
    // The tag check above matters: indexing with an unknown tag would add an empty queue for it.
    ObjectQueue& queue = poolDictionary[tag];
    SceneObject* object = TakeLive(queue);
    // The declared size is a starting stock, not a limit: when no live object is queued, the pool
    // grows by one.
    if (!object) object = CreateInstance(*pool);
    if (!object) return nullptr;
    object->SetActive(true);
    // Back to the end of the queue while in use: with A, B and C queued, the fourth spawn hands
    // out A again, even if its user still holds it.
    if (pool->forceReusable) queue.push(object);
    return object;
}

SceneObject* ObjectPooler::Notified(SceneObject* object) {
    if (!object) return nullptr;
    // Callers place and parent the object first, so OnObjectSpawn sees its final position.
    if (auto* pooled = object->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
    return object;
}

SceneObject* ObjectPooler::SpawnFromPool(const std::string& tag) {
    return Notified(_SpawnFromPool(tag));
}

SceneObject* ObjectPooler::SpawnFromPool(const std::string& tag, platform::Transform* parent) {
    SceneObject* object = _SpawnFromPool(tag);
    if (object) object->GetTransform().SetParent(parent, true);
    return Notified(object);
}

SceneObject* ObjectPooler::SpawnFromPool(const std::string& tag, const platform::Vector3& position,
                                         const platform::Quaternion& rotation) {
    SceneObject* object = _SpawnFromPool(tag);
    if (object) Place(*object, position, rotation);
    return Notified(object);
}

SceneObject* ObjectPooler::SpawnFromPool(const std::string& tag, const platform::Vector3& position,
                                         const platform::Quaternion& rotation, platform::Transform* parent) {
    SceneObject* object = _SpawnFromPool(tag);
    if (object) {
        // Parent first, then placement, so the requested position and rotation are applied under
        // the new parent.
        object->GetTransform().SetParent(parent, true);
        Place(*object, position, rotation);
    }
    return Notified(object);
}

void ObjectPooler::ReturnToPool(SceneObject& objToReturn, const std::string& tag, bool worldPositionStays,
                                bool disableObject) {
    if (!CheckTagValid(tag)) return;
    const Pool* pool = FindPool(tag);
    if (!pool) return;
    // An object of a cycling pool is already queued from its spawn; pushing it here would make it
    // come round twice.
    if (!pool->forceReusable) poolDictionary[tag].push(&objToReturn);
    objToReturn.GetTransform().SetParent(pool->parent.Get(), worldPositionStays);
    // Runs before the object is switched off, so the handler can still work on an active object.
    if (auto* pooled = objToReturn.GetComponent<IPooledObject>()) pooled->OnObjectReturn();
    if (disableObject) objToReturn.SetActive(false);
}

ObjectPooler::ObjectQueue* ObjectPooler::ObjectPool(const std::string& tag) {
    // Hands out the live queue, not a copy, so changes by the caller affect later spawns.
    return CheckTagValid(tag) ? &poolDictionary[tag] : nullptr;
}

} // namespace gatecrash
