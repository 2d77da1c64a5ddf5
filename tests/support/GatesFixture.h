#pragma once

#include "gates/Gate.h"
#include "gates/GatesManager.h"
#include "gates/GatesParent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/SpriteRenderer.h"
#include "platform/visuals/TextLabel3D.h"
#include "support/FlowFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace gatecrash::testing {

// A game scene's flow managers plus a GatesManager, with physics and tweens installed; gate groups are built
// in code, each gate with a trigger, a panel, text labels and sprite renderers.
class GatesFixture : public FlowFixture {
protected:
    GatesFixture();

    // A class whose kinds are all labelled `name` (so a gate's label names its class).
    static GateClass Class(const std::string& name, int kinds = 1, int minRank = 0);
    static GateProperties Kind(const std::string& lable, int minValue = 1, int maxValue = 5);

    // A fresh manager; `configure` runs before its OnCreate.
    GatesManager& MakeManager(const std::function<void(GatesManager&)>& configure);
    // A group of `count` gates, created and started in child order; `configure` runs on each gate before
    // its start.
    GatesParent& Group(int count, GatesParent::HideMode mode = GatesParent::HideMode::MoveDown,
                       const std::function<void(Gate&)>& configure = nullptr);
    Gate& GateOf(GatesParent& group, int index);
    // What the physics contact of a body tagged "Player" with the gate's trigger does.
    void Touch(Gate& gate);

    GatesManager& Manager() { return *GatesManager::inst(); }

private:
    platform::SceneObject* manager = nullptr;
    platform::SceneObject* player = nullptr;
    int groups = 0;
};

} // namespace gatecrash::testing
