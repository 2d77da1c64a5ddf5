/*
 * Builds gates in code and lets a test touch them as the player would. The constructor installs
 * physics and tweens, loads the flow managers and makes one tagged player; a test then describes
 * gate classes, passes them to a GatesManager, creates groups and touches single gates. Managers
 * and groups are wired inside a creation batch and stepped one frame before they are returned.
 */
#include "support/GatesFixture.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenEngine.h"

namespace gatecrash::testing {

using platform::SceneObject;

GatesFixture::GatesFixture() {
    platform::PhysicsWorld::Install(Engine());
    platform::TweenEngine::Install(Engine());
    Load();
    player = &Create("Player");
    player->SetTag("Player");
    player->AddComponent<platform::BoxCollider>();
}

// The rank goes on each kind, not on the class: Class("A", 2, 3) gives two kinds labelled A, each
// with values 1 to 5 and minRank 3.
GateClass GatesFixture::Class(const std::string& name, int kinds, int minRank) {
    GateClass gateClass;
    gateClass.className = name;
    for (int i = 0; i < kinds; ++i) {
        gateClass.Gates.push_back(Kind(name));
        gateClass.Gates.back().minRank = minRank;
    }
    return gateClass;
}

GateProperties GatesFixture::Kind(const std::string& lable, int minValue, int maxValue) {
    GateProperties kind;
    kind.lable = lable;
    kind.minValue = minValue;
    kind.maxValue = maxValue;
    return kind;
}

GatesManager& GatesFixture::MakeManager(const std::function<void(GatesManager&)>& configure) {
    if (manager) Scene().DestroyImmediate(*manager);
    manager = &Create("GatesManager");
    Scene().BeginCreationBatch();
    auto& gates = manager->AddComponent<GatesManager>();
    // Must be callable: an empty std::function throws here, whereas Group tests its own first.
    configure(gates);
    Scene().EndCreationBatch();
    Step();
    return gates;
}

GatesParent& GatesFixture::Group(int count, GatesParent::HideMode mode,
                                 const std::function<void(Gate&)>& configure) {
    // The counter is never reset, so groups are named Gates0, Gates1 and so on within one test.
    SceneObject& root = Create("Gates" + std::to_string(groups++));
    Scene().BeginCreationBatch();
    auto& group = root.AddComponent<GatesParent>();
    group.hideMode = mode;
    for (int i = 0; i < count; ++i) {
        SceneObject& object = Create("Gate" + std::to_string(i), &root.GetTransform());
        // Gates stand 2 units apart along x: three of them are at 0, 2 and 4.
        object.GetTransform().SetLocalPosition({static_cast<float>(i) * 2, 0, 0});
        object.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
        auto& gate = object.AddComponent<Gate>();
        gate._gateRenderer = object.AddComponent<platform::MeshRenderer>();
        gate.lableText = Create("Lable", &object.GetTransform()).AddComponent<platform::TextLabel3D>();
        gate.valueText = Create("Value", &object.GetTransform()).AddComponent<platform::TextLabel3D>();
        gate.gradiant = Create("Gradiant", &object.GetTransform()).AddComponent<platform::SpriteRenderer>();
        SceneObject& icon = Create("Sprite", &object.GetTransform());
        // Switched off before the renderer is added, so the gate starts with its icon object
        // inactive.
        icon.SetActive(false);
        gate.sprite = icon.AddComponent<platform::SpriteRenderer>();
        // Runs after the gate's references are set, so it can replace them.
        if (configure) configure(gate);
    }
    Scene().EndCreationBatch();
    Step();
    return group;
}

// Gates are the only direct children that Group gives the root, so the child index is the gate's
// index, from 0 to count - 1.
Gate& GatesFixture::GateOf(GatesParent& group, int index) {
    return *group.GetTransform().GetChild(index).GetSceneObject().GetComponent<Gate>();
}

void GatesFixture::Touch(Gate& gate) {
    // Calls the hook directly, so the player need not overlap the gate and no physics step runs.
    gate.OnTriggerBegin(*player->GetComponent<platform::BoxCollider>());
}

} // namespace gatecrash::testing
