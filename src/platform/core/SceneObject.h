/*
 * Declares a scene node and defines its typed component lookups. The transform is a direct member
 * while the other components sit in a vector, so the lookups treat the two separately and match
 * the vector's entries by dynamic_cast. Components already marked for destruction are left out.
 * Searches downwards go through CollectInChildren and searches upwards follow the parent links.
 */
#pragma once

#include "platform/core/EngineObject.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gatecrash::platform {

class Scene;

// A node of the scene: name, tag, layer, activity, components and a transform. Owned by its Scene.
class SceneObject : public EngineObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int GetLayer() const { return layer; }
    void SetLayer(int value);
    // Counts the layer changes of every scene object, so that what was worked out from layers can tell it
    // still holds.
    static std::uint64_t LayerChanges();

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return scene; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        // The cast back to T holds because the component returned is the very one just made here.
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Marks a root object to survive scene loads (re-parents it to the root if needed).
    void MarkSurvivesLoad();
    bool SurvivesLoad() const { return survivesLoad; }
    // Turns true only when destruction is carried out; an object whose delayed Destroy is still
    // waiting reads false.
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class Scene;
    friend class Transform;
    void RefreshActivity(bool parentActive);
    void MirrorActivity();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene& scene;
    std::size_t objectIndex = 0; // slot in the scene's object list
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    // The object's own switch combined with that of its ancestors, cached by RefreshActivity so
    // that reading it needs no climb up the tree.
    bool activeInHierarchy = true;
    bool survivesLoad = false;
    bool destroyPending = false;
    // Declared before `components`, so the components are destroyed first, while the transform
    // still exists.
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T> T* SceneObject::GetComponent() const {
    // The transform is not in `components`, so the loop below could not find it.
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&transform);
    } else {
        for (const auto& component : components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyPending)
                return typed;
        return nullptr;
    }
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    // True for Transform itself and for its base classes; the transform then comes first in the
    // result.
    if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform));
    for (const auto& component : components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyPending)
            out.push_back(typed);
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Ends the whole branch, since nothing below an inactive object is active in the hierarchy.
    if (!includeInactive && !activeInHierarchy) return;
    for (T* found : GetComponents<T>()) {
        out.push_back(found);
        if (firstOnly) return;
    }
    // Depth first: if the object has children A and B, a match anywhere under A comes before one
    // on B.
    for (Transform* child : transform.Children()) {
        child->GetSceneObject().CollectInChildren(out, includeInactive, firstOnly);
        // `out` started empty, so an entry here means this child's branch held the first match and
        // its siblings need no visit.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    // Starts with the object itself, so its own component wins over a parent's. Activity is not
    // checked on the way up.
    for (const Transform* t = &transform; t; t = t->Parent())
        if (T* found = t->GetSceneObject().GetComponent<T>()) return found;
    return nullptr;
}

// Defined here because the body needs the complete SceneObject type.
template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace gatecrash::platform
