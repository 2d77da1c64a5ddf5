#pragma once

#include "platform/core/CallbackLists.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gatecrash::platform {

class Collider;
struct Collision;
class Engine;
class FieldVisitor;
class Scene;
class SceneObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the hooks below as the frame loop runs.
class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabled && owner && ownerActive; }

    // Serialized fields, named as scene data names them. Subclasses call their base class's Reflect first.
    virtual void Reflect(FieldVisitor& visitor);
    // The registered type name ("Component" for unregistered types).
    std::string_view TypeName() const;

    template <class T> T* GetComponent() const;

    // Runs the routine up to its first wait, then on this component's schedule; it stops with the component
    // and when the scene object is deactivated. Starting on an inactive object logs an error and does
    // nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Whether OnCreate has run: a component of an object never active yet has not been set up.
    bool IsCreated() const { return created; }

    // Lifecycle hooks; the repeating ones (update, physics step, after update) are below.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks, delivered to the components of both objects of a contact; the collision ones are below.
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}

private:
    // Collision hooks, overridden by the types that act on collisions (an override may be public). The base
    // versions mark the component as deaf to them, so reports stop making collisions for it; being private,
    // they cannot be called from an override by mistake.
    virtual void OnCollisionBegin(const Collision& collision);
    virtual void OnCollisionEnd(const Collision& collision);
    // False once this component's collision begin (or end) hook turned out to be the base one.
    bool HearsCollisions(bool begin) const { return !(begin ? deafToCollisionBegin : deafToCollisionEnd); }

    // The repeating hooks, overridden by the types that act in them (an override may be public). The base
    // versions tell the scene to stop calling them; being private, they cannot be called from an override by
    // mistake.
    virtual void OnUpdate();
    virtual void OnPhysicsStep();
    virtual void OnAfterUpdate();

    friend class SceneObject;
    friend class Scene;
    friend class ComponentLists;
    friend class CallbackLists;
    friend class ContactTracker;
    static constexpr std::size_t NO_HOOK_SLOT = SIZE_MAX;

    SceneObject* owner = nullptr;
    std::size_t orderIndex = 0; // slot in the scene's creation-order list
    std::size_t typeList = 0;   // the scene's list of this exact type, and the slot in it
    std::size_t typeSlot = 0;
    // Slots in the scene's lists of repeating hooks.
    std::array<std::size_t, REPEATING_HOOK_COUNT> hookSlots{NO_HOOK_SLOT, NO_HOOK_SLOT, NO_HOOK_SLOT};
    bool enabled = true;
    // The owner's activity in the hierarchy, kept here by the owner so that the frame loop and the lookups
    // by type can tell whether a component runs without reading its scene object.
    bool ownerActive = true;
    bool created = false;
    bool started = false;
    bool enabledCalled = false;
    bool destroyPending = false;
    bool deafToCollisionBegin = false;
    bool deafToCollisionEnd = false;
};

} // namespace gatecrash::platform
