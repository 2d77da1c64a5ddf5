/*
 * Creates scene objects from a template, or from a live object that is first captured into a
 * temporary template. The overloads settle the scene and the optional pose, then meet in
 * CreateOne, which checks the root count and the nesting before it builds, names and places the
 * root. A process-wide chain of running instantiations lets creation hooks call back in here
 * without recursing endlessly.
 */
#include "platform/data/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/CreationBatch.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateCapture.h"
#include "platform/data/TemplateInstancer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace gatecrash::platform {

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The templates being instantiated, outermost first: creation hooks that instantiate run inside their
// creator's call, so this is the chain that led to the current instantiation.
std::vector<const Template*>& Chain() {
    static std::vector<const Template*> chain;
    return chain;
}

// Keeps a template on the chain for one scope. The chain stores its address, so the template must
// outlive the link.
class ChainLink {
public:
    explicit ChainLink(const Template& original) { Chain().push_back(&original); }
    ~ChainLink() { Chain().pop_back(); }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;
};

// Why `original` may not be instantiated here, or empty when it may.
std::string NestingFault(const Template& original) {
    const auto& chain = Chain();
    // Templates are compared by address. Copies of live objects are captured afresh for each call,
    // so for them it is the depth limit below that ends a recursion.
    if (std::find(chain.begin(), chain.end(), &original) != chain.end())
        return "instantiates itself through its own creation";
    // With a limit of 16, a chain of 15 still admits one more, and a chain of 16 refuses the next.
    if (chain.size() >= MAX_INSTANTIATION_DEPTH)
        return "would nest more than " + std::to_string(MAX_INSTANTIATION_DEPTH) + " instantiations deep";
    return {};
}

// A null pose keeps the placement the root already has.
void Place(SceneObject& root, const Pose* pose) {
    root.SetName(root.GetName() + std::string(CLONE_SUFFIX));
    if (pose) {
        root.GetTransform().SetPosition(pose->position);
        root.GetTransform().SetRotation(pose->rotation);
    }
}

SceneObject& CreateOne(const Template& original, Scene& scene, Transform* parent, const Pose* pose) {
    // This must hold before the single root is taken with front() below.
    if (original.RootCount() != 1)
        throw std::invalid_argument("Cannot instantiate '" + original.Source() + "' as one object: it has " +
                                    std::to_string(original.RootCount()) + " root objects");
    if (const std::string fault = NestingFault(original); !fault.empty()) {
        Log::Error("Instantiate: '" + original.Source() + "' " + fault +
                   "; an empty inactive object stands in");
        SceneObject& standIn = scene.CreateObject(original.Objects().front().name, parent);
        standIn.SetActive(false);
        Place(standIn, pose);
        return standIn;
    }
    // The link must be declared before the batch. Destructors run in reverse, so an outermost
    // batch runs the creation hooks while this template is still on the chain; swapped, a hook
    // that instantiates it again would go unnoticed.
    ChainLink link(original);
    CreationBatch batch(scene);
    SceneObject& root = *TemplateInstancer::Create(original, scene, parent).front();
    // The batch is still open, so held-back hooks find the root with its final name and pose.
    Place(root, pose);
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
    // Without a parent the copy goes to the original's scene, not the engine's current one. The
    // temporary template lives until CreateOne returns, which keeps its address on the chain
    // valid.
    return CreateOne(Copy(original), parent ? parent->GetScene() : original.GetScene(), parent, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    Pose pose{position, rotation};
    return CreateOne(Copy(original), parent ? parent->GetScene() : original.GetScene(), parent, &pose);
}

} // namespace gatecrash::platform
