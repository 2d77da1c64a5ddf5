/*
 * Supplies simple bodies for physics tests and a component that logs the contacts they get. Each
 * contact hook passes through Add, which appends an entry, and the queries read that list without
 * changing it. The box builder is a free function on a scene, so fixtures that do not derive from
 * PhysicsFixture can use it as well.
 */
#include "support/PhysicsFixture.h"

#include <algorithm>

namespace gatecrash::testing {

using namespace platform;

void ContactRecorder::Add(std::string kind, Collider& other, const Collision& collision) {
    // The other object's name is stored as text, so the entry stays readable after that object is
    // destroyed.
    entries.push_back({std::move(kind), other.GetSceneObject().GetName(), Time::FrameCount(), collision});
}

int ContactRecorder::Count(std::string_view kind) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.kind == kind; }));
}

// Null when no entry matches. The pointer leads into the vector, so a later contact may invalidate
// it.
const ContactRecorder::Entry* ContactRecorder::First(std::string_view kind) const {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.kind == kind; });
    return it == entries.end() ? nullptr : &*it;
}

std::vector<std::string> ContactRecorder::Summary() const {
    std::vector<std::string> out;
    for (const Entry& e : entries)
        out.push_back(e.kind + ":" + e.other);
    return out;
}

SceneObject& BoxObject(Scene& scene, std::string name, const Vector3& center, const Vector3& size,
                       bool trigger) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.GetTransform().SetPosition(center);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return object;
}

SceneObject& PhysicsFixture::Floor(std::string name) {
    // The centre at -0.5 plus half the height of 1 puts the top at 0, so a Capsule of height 2
    // rests on it with its centre at y = 1.
    return Box(std::move(name), {0, -0.5f, 0}, {40, 1, 40}, false);
}

SceneObject& PhysicsFixture::Capsule(std::string name, const Vector3& center) {
    SceneObject& object = Create(std::move(name));
    object.GetTransform().SetPosition(center);
    // Neither component is configured, so the capsule's size and the body's gravity are the
    // engine's defaults.
    object.AddComponent<RigidBody>();
    object.AddComponent<CapsuleCollider>();
    return object;
}

SceneObject& PhysicsFixture::Box(std::string name, const Vector3& center, const Vector3& size, bool trigger) {
    return BoxObject(Scene(), std::move(name), center, size, trigger);
}

} // namespace gatecrash::testing
