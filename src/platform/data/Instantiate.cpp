#include "platform/data/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/data/CreationBatch.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateCapture.h"
#include "platform/data/TemplateInstancer.h"

#include <stdexcept>

namespace gatecrash::platform {

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

SceneObject& CreateOne(const Template& original, Scene& scene, Transform* parent, const Pose* pose) {
    if (original.RootCount() != 1)
        throw std::invalid_argument("Cannot instantiate '" + original.Source() + "' as one object: it has " +
                                    std::to_string(original.RootCount()) + " root objects");
    CreationBatch batch(scene);
    SceneObject& root = *TemplateInstancer::Create(original, scene, parent).front();
    root.SetName(root.GetName() + std::string(CLONE_SUFFIX));
    if (pose) {
        root.GetTransform().SetPosition(pose->position);
        root.GetTransform().SetRotation(pose->rotation);
    }
    return root;
}

Scene& SceneFor(Transform* parent) {
    return parent ? parent->GetScene() : Engine::Current().GetScene();
}

Template Copy(const SceneObject& original) {
    SceneObject* root = const_cast<SceneObject*>(&original);
    return TemplateCapture::Capture({&root, 1}, original.GetName());
}

} // namespace

SceneObject& Instantiate(const Template& original, Transform* parent) {
    return CreateOne(original, SceneFor(parent), parent, nullptr);
}

SceneObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    Pose pose{position, rotation};
    return CreateOne(original, SceneFor(parent), parent, &pose);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return CreateOne(Copy(original), parent ? parent->GetScene() : original.GetScene(), parent, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    Pose pose{position, rotation};
    return CreateOne(Copy(original), parent ? parent->GetScene() : original.GetScene(), parent, &pose);
}

} // namespace gatecrash::platform
