/*
 * Hands out gate kinds, along with colours and materials chosen by a number's sign. A request goes
 * to the class that the current order names for the current rank, or to a randomly drawn class
 * when orders are off, missing or used up. The class then draws the kind and raises currentRank
 * through CountTaken, so the class draw, the kind draw and the sign rule all depend on one
 * counter. The order index is kept in Prefs and moves on when the level manager reports a finished
 * level.
 */
#include "gates/GatesManager.h"

#include "flow/LevelManager.h"
#include "gates/NamedLookup.h"
#include "gates/RankedDraw.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/visuals/Material.h"

namespace gatecrash {
namespace {

const auto registration = platform::ComponentRegistration<GatesManager>("GatesManager");

} // namespace

platform::Ref<GatesManager> GatesManager::instance;

int GatesManager::CurrentRank() {
    const GatesManager* manager = inst();
    return manager ? manager->currentRank : 0;
}

void GatesManager::CountTaken() {
    if (GatesManager* manager = inst()) ++manager->currentRank;
}

void GatesManager::OnCreate() {
    // From here on the static rank functions act on this manager; one created later takes its
    // place.
    instance = this;
    orderIndex = platform::Prefs::GetInt(ORDER_INDEX_KEY, 0);
    // The stored index may lie outside the list if the number of orders has changed, and then
    // starts again at 0. An empty list gives 0 too, which is why GetNextGate still checks the
    // size.
    if (orderIndex < 0 || orderIndex >= static_cast<int>(orders.size())) orderIndex = 0;
    positiveMat = Tinted(positiveColor);
    negativeMat = Tinted(negativeColor);
    disabledMat = Tinted(disabledColor);
}

void GatesManager::OnStart() {
    levelManager = LevelManager::inst();
    if (levelManager.IsEmpty()) {
        platform::Log::Warning("GatesManager: no LevelManager in the scene; the gate order stays.");
        return;
    }
    levelFinishedToken = levelManager->OnLevelFinishedEvent.Subscribe([this] { NextGatesOrder(); });
}

void GatesManager::OnDestroy() {
    // The subscribed lambda holds this, so it must be removed before the manager goes away.
    if (!levelManager.IsEmpty()) levelManager->OnLevelFinishedEvent.Unsubscribe(levelFinishedToken);
}

// Colours a copy, so the three tints stay independent and mat keeps its own colour.
std::shared_ptr<platform::Material> GatesManager::Tinted(const platform::Color& color) const {
    auto copy = mat ? std::make_shared<platform::Material>(*mat) : std::make_shared<platform::Material>();
    copy->color = color;
    return copy;
}

void GatesManager::NextGatesOrder() {
    // Wraps after the last order: three orders run 0, 1, 2, 0.
    orderIndex = orderIndex + 1 < static_cast<int>(orders.size()) ? orderIndex + 1 : 0;
    platform::Prefs::SetInt(ORDER_INDEX_KEY, orderIndex);
}

GateProperties* GatesManager::GetNextGate() {
    if (!random && orderIndex < static_cast<int>(orders.size())) {
        GateOrder& order = orders[static_cast<std::size_t>(orderIndex)];
        // With two classes listed, ranks 0 and 1 follow the order and rank 2 onwards falls through
        // to the random draw.
        if (currentRank < static_cast<int>(order.classesOrder.size())) {
            GateClass* gateClass = GetGateClass(order.GetClassName(currentRank));
            // A class that cannot be found gives no kind instead of a random one, and the rank
            // does not move.
            return gateClass ? gateClass->GetRandomGate() : nullptr;
        }
    }
    return GetRandomGate();
}

GateClass& GatesManager::GetGateClass(int index) {
    CheckIndex(GatesClasses, index, "gate class");
    return TakeClass(index);
}

GateClass& GatesManager::TakeClass(int index) {
    GateClass& gateClass = GatesClasses[static_cast<std::size_t>(index)];
    lastGateClassIndex = gateClass.allowDirectRepeating ? -1 : index;
    return gateClass;
}

// Leaves lastGateClassIndex alone, so classes reached through an order do not count as a repeat in
// the random draw.
GateClass* GatesManager::GetGateClass(const std::string& byClassName) {
    return FindNamed(GatesClasses, byClassName, &GateClass::className);
}

GateProperties* GatesManager::GetRandomGate() {
    GateClass* gateClass = GetRandomGateClass();
    return gateClass ? gateClass->GetRandomGate() : nullptr;
}

GateClass* GatesManager::GetRandomGateClass() {
    const int n = static_cast<int>(GatesClasses.size());
    const auto a = DrawRanked(
        n, currentRank, lastGateClassIndex,
        [this](int i) { return GatesClasses[static_cast<std::size_t>(i)].MinRank(); }, "gate class");
    return a ? &TakeClass(*a) : nullptr;
}

platform::Color GatesManager::GetColor(int value) const {
    // Zero counts as positive, here and in GetMaterial.
    return value < 0 ? negativeColor : positiveColor;
}

std::shared_ptr<platform::Material> GatesManager::GetMaterial(int value) const {
    return value < 0 ? negativeMat : positiveMat;
}

std::optional<platform::AssetReference> GatesManager::GetRandomGateTemplate() const {
    if (gates.empty()) {
        platform::Log::Error("Index Out Of Range.");
        return std::nullopt;
    }
    return gates[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(gates.size())))];
}

void GatesManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "mat", mat);
    platform::Field(v, "positiveColor", positiveColor);
    platform::Field(v, "negativeColor", negativeColor);
    platform::Field(v, "disabledColor", disabledColor);
    platform::Field(v, "gates", gates);
    platform::Field(v, "random", random);
    platform::Field(v, "orders", orders);
    platform::Field(v, "orderIndex", orderIndex);
    platform::Field(v, "GatesClasses", GatesClasses);
    platform::Field(v, "currentRank", currentRank);
    platform::Field(v, "lastGateClassIndex", lastGateClassIndex);
}

} // namespace gatecrash
