/*
 * Builds live objects from a template's flat records. Objects and components are all created
 * first, then each component's fields are played into it, and inactive objects are switched off
 * last. The object and component lists keep the order of the template's records, so an index
 * stored in a record also finds its live counterpart.
 */
#include "platform/data/TemplateInstancer.h"

#include "platform/core/Scene.h"
#include "platform/data/FieldPlayer.h"
#include "platform/data/Template.h"

namespace gatecrash::platform {

namespace {

void CreateObjects(const Template& data, Scene& scene, Transform* parent, std::vector<SceneObject*>& objects,
                   std::vector<Component*>& components, std::vector<SceneObject*>& roots) {
    // A parent's record must come before its children's, because its index is looked up among the
    // objects created so far.
    for (const Template::ObjectRecord& record : data.Objects()) {
        Transform* under =
            record.parent < 0 ? parent : &objects[static_cast<std::size_t>(record.parent)]->GetTransform();
        SceneObject& object = scene.CreateObject(record.name, under);
        objects.push_back(&object);
        if (record.parent < 0) roots.push_back(&object);
        object.SetTag(record.tag);
        object.SetLayer(record.layer);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(record.position);
        transform.SetLocalRotation(record.rotation);
        transform.SetLocalScale(record.scale);
        for (int c = record.firstComponent; c < record.firstComponent + record.componentCount; ++c) {
            const Template::ComponentRecord& component = data.Components()[static_cast<std::size_t>(c)];
            Component& added = object.AddComponent(component.type->factory());
            if (!component.enabled) added.SetEnabled(false);
            components.push_back(&added);
        }
    }
}

} // namespace

std::vector<SceneObject*> TemplateInstancer::Create(const Template& data, Scene& scene, Transform* parent) {
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
    std::vector<SceneObject*> roots;
    objects.reserve(data.Objects().size());
    components.reserve(data.Components().size());
    try {
        CreateObjects(data, scene, parent, objects, components, roots);
        // Fields wait until all components exist, since a reference may point to an object later
        // in the list.
        for (std::size_t c = 0; c < components.size(); ++c) {
            FieldPlayer player(data.Components()[c].fields, objects, components);
            components[c]->Reflect(player);
        }
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!data.Objects()[i].active) objects[i]->SetActive(false);
    } catch (...) {
        // Destroying the roots is enough, as the other objects were created somewhere below them.
        for (SceneObject* root : roots)
            scene.DestroyImmediate(*root);
        throw;
    }
    return roots;
}

} // namespace gatecrash::platform
