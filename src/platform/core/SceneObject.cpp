/*
 * Keeps a scene object's activity, layer and component list in step with its scene. SetActive
 * changes the object's own switch, and RefreshActivity combines it with the parent's state and
 * passes any change down the tree, while the scene runs the hooks.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

#include <atomic>

namespace gatecrash::platform {
namespace {
std::atomic<std::uint64_t> layerChanges{0};
} // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene(scene), name(std::move(name)) {
    transform.owner = this;
    transform.created = true;
}

SceneObject::~SceneObject() = default;

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    added.ownerActive = activeInHierarchy;
    // The component must be stored, with its owner and activity set, before registration, which
    // may run its creation hooks at once.
    components.push_back(std::move(component));
    scene.RegisterComponent(added);
    return added;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    Transform* parent = transform.Parent();
    RefreshActivity(parent ? parent->GetSceneObject().ActiveInHierarchy() : true);
}

void SceneObject::RefreshActivity(bool parentActive) {
    bool now = activeSelf && parentActive;
    // An unchanged result ends the descent: switching on a child of an inactive parent calls no
    // hooks.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Copied to the components before the hooks run, so that lookups made by a hook already see
    // the new activity.
    MirrorActivity();
    scene.OnObjectActivityChanged(*this, now);
    // Hooks may re-parent or add children; walk the list as it is after each call.
    for (std::size_t i = 0; i < transform.Children().size(); ++i)
        transform.Children()[i]->GetSceneObject().RefreshActivity(activeInHierarchy);
}

void SceneObject::MirrorActivity() {
    transform.ownerActive = activeInHierarchy;
    for (const auto& component : components)
        component->ownerActive = activeInHierarchy;
}

void SceneObject::MarkSurvivesLoad() {
    if (transform.Parent()) transform.SetParent(nullptr, true);
    survivesLoad = true;
}

void SceneObject::SetLayer(int value) {
    if (value == layer) return;
    layer = value;
    layerChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t SceneObject::LayerChanges() {
    return layerChanges.load(std::memory_order_relaxed);
}

} // namespace gatecrash::platform
