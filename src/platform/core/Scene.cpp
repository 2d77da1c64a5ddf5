/*
 * Creates and destroys scene objects and drives their components' hooks through the frame. A new
 * component is entered in the lists, then gets OnCreate and OnEnable at once, when the creation
 * batch closes, or when its object becomes active; StartPending later gives it OnStart, and the
 * repeating hooks reach only started components. Destroy queues a request for RunPendingDestroys,
 * while DestroyImmediate acts on the spot. Destruction leaves null slots in `objects` and
 * `ordered`, so indices held by other entries stay valid while hooks run, until Compact closes the
 * gaps and renumbers.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {
// A transform lives and dies with its scene object; asking to destroy it alone is refused with an error line.
bool RefusedAsTransform(const Component& component) {
    if (!dynamic_cast<const Transform*>(&component)) return false;
    Log::Error("A Transform cannot be destroyed on its own; destroy its scene object instead");
    return true;
}
} // namespace

Scene::Scene(Engine& engine) : engine(engine) {}

Scene::~Scene() {
    // Goes through the normal destruction path, so OnDisable and OnDestroy run while the scene's
    // members still exist.
    Clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects.back();
    object.objectIndex = objects.size() - 1;
    roots.push_back(&object.GetTransform());
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    // The result is a copy, so callers can destroy the objects in it while `roots` shrinks.
    out.reserve(roots.size());
    for (Transform* root : roots)
        out.push_back(&root->GetSceneObject());
    return out;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // "A/B/C" splits into the root name "A" and the rest "B/C", which that root's transform
        // looks up. Several roots may share a name, so a failed lookup moves on to the next one.
        std::string_view first = nameOrPath.substr(0, slash);
        for (Transform* root : roots)
            if (root->GetSceneObject().GetName() == first && root->GetSceneObject().ActiveInHierarchy())
                if (Transform* found = root->Find(nameOrPath.substr(slash + 1)))
                    return &found->GetSceneObject();
        return nullptr;
    }
    for (const auto& object : objects)
        if (object && !object->destroyPending && object->ActiveInHierarchy() &&
            object->GetName() == nameOrPath)
            return object.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& object : objects)
        if (object && !object->destroyPending && object->ActiveInHierarchy() && object->CompareTag(tag))
            out.push_back(object.get());
    return out;
}

void Scene::RegisterComponent(Component& component) {
    // The component must be in every list before its hooks run: OnCreate may destroy it, and
    // destruction writes to ordered[orderIndex] and removes it from the other lists.
    component.orderIndex = ordered.size();
    ordered.push_back(&component);
    componentLists.Add(component);
    callbacks.Add(component);
    if (batchDepth > 0)
        pendingCreate.emplace_back(&component);
    else
        RunCreate(component);
}

void Scene::EndCreationBatch() {
    // Only the outermost close goes on: with two open batches the first call takes the depth from
    // 2 to 1 and returns. A call with no open batch does nothing.
    if (batchDepth == 0 || --batchDepth > 0) return;
    // The list is moved out because a hook may open a batch of its own and fill pendingCreate
    // again. A component destroyed by an earlier hook reads as null and is skipped.
    auto batch = std::move(pendingCreate);
    pendingCreate.clear();
    for (auto& ref : batch)
        if (Component* component = ref.Get()) RunCreate(*component);
}

void Scene::RunCreate(Component& component) {
    if (component.destroyPending || !component.owner->ActiveInHierarchy()) return; // waits for activation
    ActivateComponent(component);
}

void Scene::ActivateComponent(Component& component) {
    // OnCreate may destroy the component, so nothing of it may be read afterwards until this
    // reference has been checked.
    Ref<Component> alive(&component);
    if (!component.created) {
        component.created = true;
        component.OnCreate();
    }
    if (alive && component.enabled && !component.enabledCalled && component.owner->ActiveInHierarchy()) {
        // Set before the hook, so that if OnEnable switches the component off again,
        // DeactivateComponent sees the flag and calls the matching OnDisable.
        component.enabledCalled = true;
        if (!component.started) QueueStart(component);
        component.OnEnable();
    }
}

void Scene::DeactivateComponent(Component& component) {
    if (component.enabledCalled) {
        component.enabledCalled = false;
        component.OnDisable();
    }
}

void Scene::OnObjectActivityChanged(SceneObject& object, bool active) {
    auto& components = object.components;
    // Walks by index because a hook may add components and make the vector reallocate.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.destroyPending) continue;
        if (active) {
            // Components still waiting in an open creation batch get their hooks when it closes.
            if (batchDepth > 0 && !component.created) continue;
            ActivateComponent(component);
        } else {
            engine.Routines().StopAll(component);
            DeactivateComponent(component);
        }
    }
}

namespace {
constexpr std::size_t PREFETCH_AHEAD = 4;
} // namespace

template <class Fn> void Scene::ForEachRunnable(RepeatingHook hook, std::size_t count, Fn&& fn) {
    // `members` is a reference to the live list, so its size is checked on each step along with
    // `count`; entries may be null. A component disabled or destroyed by an earlier hook of the
    // same walk is passed over.
    const std::vector<Component*>& members = callbacks.Members(hook);
    for (std::size_t i = 0; i < count && i < members.size(); ++i) {
        // Components lie all over the heap: ask for the flags of one a few places ahead while this one runs.
        if (i + PREFETCH_AHEAD < members.size())
            if (const Component* ahead = members[i + PREFETCH_AHEAD]) __builtin_prefetch(&ahead->started);
        Component* component = members[i];
        if (component && component->started && !component->destroyPending && component->IsActiveAndEnabled())
            fn(*component);
    }
}

void Scene::QueueStart(Component& component) {
    startQueue.emplace_back(&component);
}

// Starts queued components in creation order, as one walk over the components that exist now would: one
// enabled during the walk starts in it when it comes after the last one looked at, and waits for the next
// walk otherwise (as do components created during it).
void Scene::StartPending() {
    // A heap keyed on orderIndex picks the next component to start. Say 1 and 3 are queued and
    // OnStart of 1 enables 0 and 2: the cursor is then 2, so 0 waits for the next walk, while 2
    // starts now, ahead of 3.
    if (startQueue.empty()) return;
    const std::size_t count = ordered.size();
    const auto order = [](const Ref<Component>& ref) {
        const Component* component = ref.Get();
        return component ? component->orderIndex : 0;
    };
    // The standard heap functions keep the largest element in front, so the comparison is reversed
    // to bring out the lowest orderIndex first.
    const auto later = [&order](const Ref<Component>& a, const Ref<Component>& b) {
        return order(a) > order(b);
    };
    std::vector<Ref<Component>> heap;
    std::vector<Ref<Component>> waiting;
    std::size_t cursor = 0;
    for (;;) {
        // Drained again on each pass, since the OnStart just called may have queued more
        // components.
        for (Ref<Component>& ref : startQueue) {
            heap.push_back(std::move(ref));
            std::push_heap(heap.begin(), heap.end(), later);
        }
        startQueue.clear();
        if (heap.empty()) break;
        std::pop_heap(heap.begin(), heap.end(), later);
        Ref<Component> ref = std::move(heap.back());
        heap.pop_back();
        Component* component = ref.Get();
        // A component can be queued twice; its second entry finds `started` set and is dropped
        // here.
        if (!component || component->started || component->destroyPending) continue;
        if (component->orderIndex < cursor || component->orderIndex >= count) {
            waiting.push_back(std::move(ref));
            continue;
        }
        cursor = component->orderIndex + 1;
        // A component switched off since it was queued is dropped, not kept waiting:
        // ActivateComponent queues it again when it is next enabled.
        if (!component->created || !component->IsActiveAndEnabled()) continue;
        component->started = true;
        component->OnStart();
    }
    // The loop ends with startQueue just emptied, so this assignment overwrites no entries.
    startQueue = std::move(waiting);
}

void Scene::RunPhysicsStep() {
    // Counted before StartPending, so that entries added to the list by OnStart hooks lie beyond
    // the range visited in this step.
    const std::size_t count = CallbackCount(RepeatingHook::PhysicsStep);
    StartPending();
    ForEachRunnable(RepeatingHook::PhysicsStep, count, [](Component& c) { c.OnPhysicsStep(); });
}

void Scene::RunStartAndUpdate() {
    // Components created from here on start next frame.
    const std::size_t count = CallbackCount(RepeatingHook::Update);
    StartPending();
    ForEachRunnable(RepeatingHook::Update, count, [](Component& c) { c.OnUpdate(); });
}

void Scene::RunAfterUpdate() {
    // Nothing is started here: a component enabled during OnUpdate that has not started yet is
    // skipped until a later StartPending.
    ForEachRunnable(RepeatingHook::AfterUpdate, CallbackCount(RepeatingHook::AfterUpdate),
                    [](Component& c) { c.OnAfterUpdate(); });
}

void Scene::Destroy(SceneObject& object, float delay) {
    // A negative delay counts as zero: at time 10, a delay of 2 gives 12 and a delay of -1 gives
    // 10. The entry holds a Ref, so an object destroyed before its time comes just reads as null.
    pendingDestroy.push_back({Ref<SceneObject>(&object), {}, engine.GetTime().time + std::max(delay, 0.0f)});
}

void Scene::Destroy(Component& component, float delay) {
    if (RefusedAsTransform(component)) return;
    pendingDestroy.push_back({{}, Ref<Component>(&component), engine.GetTime().time + std::max(delay, 0.0f)});
}

void Scene::RunPendingDestroys() {
    // Destruction hooks may destroy more; keep going until nothing due is left.
    for (;;) {
        // The small margin lets an entry whose time differs from the clock only by rounding count
        // as due.
        double now = engine.GetTime().time + 1e-9;
        // Moves due entries to the back and keeps the request order in both parts: at time 11,
        // entries for 12, 10 and 11 leave 12 in place and give 10, 11 as the batch.
        auto due = std::stable_partition(pendingDestroy.begin(), pendingDestroy.end(),
                                         [now](const PendingDestroy& p) { return p.time > now; });
        if (due == pendingDestroy.end()) break;
        // Taken out of the list before any hook runs, because a hook that calls Destroy appends to
        // pendingDestroy and would invalidate the iterators.
        std::vector<PendingDestroy> batch(due, pendingDestroy.end());
        pendingDestroy.erase(due, pendingDestroy.end());
        for (PendingDestroy& p : batch) {
            if (SceneObject* object = p.object.Get())
                DestroyNow(*object);
            else if (Component* component = p.component.Get())
                DestroyComponentNow(*component);
        }
    }
    Compact();
}

void Scene::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
}

void Scene::DestroyImmediate(Component& component) {
    if (!RefusedAsTransform(component)) DestroyComponentNow(component);
}

void Scene::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    // Parents go in before their children; DestroyNow relies on this when it frees storage in
    // reverse.
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectSubtree(child->GetSceneObject(), out);
}

void Scene::DestroyNow(SceneObject& object) {
    SceneObject* top = &object;
    DestroyNow(std::span(&top, 1));
}

void Scene::DestroyNow(std::span<SceneObject* const> tops) {
    // No top may lie inside another's subtree, or its objects would be collected twice; callers
    // passing several tops pass roots. For a parent P with child C, the hooks run in the order P,
    // C and the storage is freed in the order C, P.
    std::vector<SceneObject*> subtree;
    subtree.reserve(tops.size());
    for (SceneObject* top : tops)
        if (!top->destroyPending) CollectSubtree(*top, subtree);
    if (subtree.empty()) return;
    // The whole subtree is marked before the first hook, so a hook that destroys one of these
    // objects again has no effect.
    for (SceneObject* o : subtree)
        o->destroyPending = true;
    for (SceneObject* o : subtree)
        for (auto& component : o->components) {
            component->destroyPending = true;
            engine.Routines().StopAll(*component);
            if (o->activeInHierarchy) DeactivateComponent(*component);
        }
    // A separate pass, so each OnDestroy runs after the whole subtree has been disabled and while
    // its objects still exist. Components that never got OnCreate get no OnDestroy.
    for (SceneObject* o : subtree)
        for (auto& component : o->components)
            if (component->created) component->OnDestroy();
    DetachDestroyed(subtree);
    // Children first, so no object outlives its parent's storage.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (auto& component : (*it)->components) {
            ordered[component->orderIndex] = nullptr;
            componentLists.Remove(*component);
            callbacks.Remove(*component);
        }
        objects[(*it)->objectIndex].reset();
    }
    needsCompaction = true;
}

void Scene::DetachDestroyed(const std::vector<SceneObject*>& subtree) {
    // Roots leave the root list in one pass, so unloading many roots stays linear.
    bool anyRoot = false;
    for (SceneObject* o : subtree) {
        Transform& transform = o->GetTransform();
        // A root is left to the single pass below, and an object under a surviving parent is
        // detached from it. Where the parent is being destroyed too, clearing the pointer is
        // enough.
        if (!transform.parent)
            anyRoot = true;
        else if (!transform.parent->GetSceneObject().destroyPending)
            transform.DetachFromParent();
        transform.parent = nullptr;
    }
    // This reads each root's scene object, so it must come before the storage is freed.
    if (anyRoot)
        std::erase_if(roots, [](const Transform* root) { return root->GetSceneObject().destroyPending; });
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.destroyPending) return;
    component.destroyPending = true;
    engine.Routines().StopAll(component);
    DeactivateComponent(component);
    if (component.created) component.OnDestroy();
    ordered[component.orderIndex] = nullptr;
    componentLists.Remove(component);
    callbacks.Remove(component);
    auto& list = component.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    // Erasing the entry frees the component, so `component` must not be used after this.
    if (it != list.end()) list.erase(it);
    needsCompaction = true;
}

void Scene::Compact() {
    // Runs even without needsCompaction, because StopCalling drops entries from the callback lists
    // without setting that flag.
    callbacks.Compact();
    if (!needsCompaction) return;
    // Removal keeps creation order, and each index must again match its slot: A, null, C becomes
    // A, C, and C's orderIndex goes from 2 to 1.
    std::erase(ordered, nullptr);
    for (std::size_t i = 0; i < ordered.size(); ++i)
        ordered[i]->orderIndex = i;
    componentLists.Compact();
    std::erase_if(objects, [](const auto& slot) { return !slot; });
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->objectIndex = i;
    needsCompaction = false;
}

void Scene::DestroyAllExceptSurvivors() {
    auto current = RootObjects();
    // The mark is read on roots only; a surviving root keeps its whole subtree.
    std::erase_if(current, [](const SceneObject* root) { return root->SurvivesLoad(); });
    DestroyNow(current);
    Compact();
}

void Scene::Clear() {
    DestroyNow(RootObjects());
    // Emptied after the destruction, so requests queued by the last hooks are discarded too.
    pendingDestroy.clear();
    pendingCreate.clear();
    startQueue.clear();
    Compact();
}

} // namespace gatecrash::platform
