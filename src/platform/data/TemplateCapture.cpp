/*
 * Copies live objects into a Template in two passes. The first walks each hierarchy depth first,
 * adding records and noting in index which record each object, transform and component became. The
 * second reflects the component fields, once index is complete, so a field may refer to an object
 * that was visited later.
 */
#include "platform/data/TemplateCapture.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/FieldRecorder.h"

namespace gatecrash::platform {

namespace {

struct Capturer {
    Template result;
    FieldRecorder::Index index;
    // Runs parallel to result.Components(): entry c is the live component behind record c. The
    // pointers are not owned.
    std::vector<Component*> live; // per component record

    void Add(SceneObject& object, int parent) {
        int at = static_cast<int>(result.Objects().size());
        const Transform& transform = object.GetTransform();
        Template::ObjectRecord record{{},
                                      object.GetName(),
                                      object.GetTag(),
                                      object.GetLayer(),
                                      object.ActiveSelf(),
                                      transform.LocalPosition(),
                                      transform.LocalRotation(),
                                      transform.LocalScale(),
                                      parent,
                                      static_cast<int>(result.Components().size()),
                                      0};
        // The position at is fixed before the record is pushed, so nothing may add to Objects()
        // until the push below.
        index[&object] = {RefValue::Kind::Object, at, -1, {}};
        index[&transform] = {RefValue::Kind::Transform, at, -1, {}};
        for (const auto& component : object.Components())
            AddComponent(*component, at, record);
        // The record goes in after its own components are counted and before the children are
        // visited. That keeps parents ahead of children and each object's components contiguous: a
        // root with two components holds 0 and 1, and its first child starts at 2.
        result.Objects().push_back(std::move(record));
        for (Transform* child : transform.Children())
            Add(child->GetSceneObject(), at);
    }

    void AddComponent(Component& component, int object, Template::ObjectRecord& record) {
        const ComponentType* type = TypeRegistry::Instance().Find(typeid(component));
        // A skipped component gets no record, index entry or live entry, so the lists stay
        // aligned.
        if (!type || !type->factory) {
            Log::Warning("'" + record.name + "': a component of an unregistered type is not copied");
            return;
        }
        index[&component] = {
            RefValue::Kind::Component, object, static_cast<int>(result.Components().size()), {}};
        result.Components().push_back({type, component.IsEnabled(), {}});
        live.push_back(&component);
        ++record.componentCount;
    }

    void RecordFields() {
        for (std::size_t c = 0; c < live.size(); ++c) {
            FieldRecorder recorder(index);
            live[c]->Reflect(recorder);
            result.Components()[c].fields = recorder.Finish();
        }
    }
};

} // namespace

Template TemplateCapture::Capture(std::span<SceneObject* const> roots, std::string source) {
    Capturer capturer{Template(std::move(source)), {}, {}};
    for (SceneObject* root : roots)
        capturer.Add(*root, -1);
    capturer.RecordFields();
    // A member of a local is not moved implicitly on return, so without std::move the whole
    // template would be copied.
    return std::move(capturer.result);
}

} // namespace gatecrash::platform
