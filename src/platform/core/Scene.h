#pragma once

#include "platform/core/CallbackLists.h"
#include "platform/core/ComponentLists.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gatecrash::platform {

class Engine;

// The live world of one engine: owns every scene object, keeps components in creation order for the frame
// loop, and carries out deferred creation hooks and destruction.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine; }

    SceneObject& CreateObject(std::string name = "SceneObject", Transform* parent = nullptr);
    std::vector<SceneObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects.size(); }

    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // `fn(T*)` for each object FindObjectsOfType would return, in the same order, without gathering them;
    // `fn` must not add or destroy components (loop over FindObjectsOfType's copy for that).
    template <class T, class Fn> void ForEachObjectOfType(Fn&& fn, bool includeInactive = false) const;
    // First active object with this name (or '/'-separated path from a root).
    SceneObject* Find(std::string_view nameOrPath) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

    // Deferred: carried out at the end of the frame once `delay` seconds of scaled time have passed.
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Destroys every root object not marked to survive scene loads.
    void DestroyAllExceptSurvivors();
    void Clear();

    // While a batch is open, creation hooks of new components wait; closing the outermost batch runs them in
    // creation order. Scene loading and template instantiation use this so references resolve before hooks
    // run.
    void BeginCreationBatch() { ++batchDepth; }
    void EndCreationBatch();

    // Frame loop entry points (called by Engine).
    void RunPhysicsStep();
    void RunStartAndUpdate();
    void RunAfterUpdate();
    void RunPendingDestroys();

    // Internal: called by SceneObject/Component.
    void RegisterComponent(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void OnObjectActivityChanged(SceneObject& object, bool active);
    // The component's type does not override `hook`: the frame loop stops visiting it for that hook.
    void StopCalling(Component& component, RepeatingHook hook) { callbacks.Drop(component, hook); }

private:
    friend class Transform;
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double time;
    };
    // Not destroyed, and on an active object unless inactive ones are asked for.
    static bool IsFindable(const Component* component, bool includeInactive);
    // Calls fn on the first `count` members of the hook's list that have started and are live.
    template <class Fn> void ForEachRunnable(RepeatingHook hook, std::size_t count, Fn&& fn);
    std::size_t CallbackCount(RepeatingHook hook) const { return callbacks.Members(hook).size(); }
    void StartPending();
    void QueueStart(Component& component);
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    void DestroyNow(SceneObject& object);
    // Destroys the subtrees of `tops` together: every hook first, then the storage.
    void DestroyNow(std::span<SceneObject* const> tops);
    void DetachDestroyed(const std::vector<SceneObject*>& subtree);
    void DestroyComponentNow(Component& component);
    void RunCreate(Component& component);
    void Compact();

    Engine& engine;
    std::vector<std::unique_ptr<SceneObject>>
        objects; // creation order; destroyed slots null until compaction
    std::vector<Transform*> roots;
    std::vector<Component*> ordered; // creation order; destroyed slots become null until compaction
    // The same components by exact type, for finding all of a type; filled as the lookups need.
    mutable ComponentLists componentLists;
    CallbackLists callbacks;
    // Components enabled on an active object that have not started yet (possibly twice, or destroyed since).
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> pendingCreate;
    std::vector<PendingDestroy> pendingDestroy;
    int batchDepth = 0;
    bool needsCompaction = false;
};

inline bool Scene::IsFindable(const Component* component, bool includeInactive) {
    return component && !component->destroyPending && (includeInactive || component->ownerActive);
}

template <class T, class Fn> void Scene::ForEachObjectOfType(Fn&& fn, bool includeInactive) const {
    componentLists.ForEach<T>(
        [includeInactive](const Component* c) { return IsFindable(c, includeInactive); },
        std::forward<Fn>(fn));
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&out](T* typed) { out.push_back(typed); }, includeInactive);
    return out;
}

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    T* first = nullptr;
    std::size_t firstOrder = SIZE_MAX;
    for (const ComponentLists::Match& match : componentLists.Serving<T>())
        for (Component* component : *match.members)
            if (IsFindable(component, includeInactive)) {
                if (component->orderIndex < firstOrder) {
                    first = ComponentLists::As<T>(component, match.offset);
                    firstOrder = component->orderIndex;
                }
                break;
            }
    return first;
}

} // namespace gatecrash::platform
