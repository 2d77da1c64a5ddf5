#pragma once

#include "gates/GateClass.h"
#include "gates/GateOrder.h"
#include "platform/core/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gatecrash {

namespace platform {
class Material;
}
class LevelManager;

// One per game scene: hands gate kinds to the gates as they start, by the current gate order or at random,
// and moves the gate order on after every won level.
class GatesManager : public platform::Component {
public:
    static constexpr const char* ORDER_INDEX_KEY = "gatesOrderIndex";

    static GatesManager* inst() { return instance.Get(); }
    // The run's gate count of the current manager (0 without one), and one more taken.
    static int CurrentRank();
    static void CountTaken();

    std::shared_ptr<platform::Material> mat;
    platform::Color positiveColor{0.1019608f, 1, 0.2487239f, 0.7058824f};
    platform::Color negativeColor{1, 0.2352941f, 0.2745098f, 0.7058824f};
    platform::Color disabledColor{0.5f, 0.5f, 0.5f, 0.7058824f};
    std::vector<platform::AssetReference> gates;
    bool random = true;
    std::vector<GateOrder> orders;
    int orderIndex = 0;
    std::vector<GateClass> GatesClasses;
    int currentRank = 0;
    int lastGateClassIndex = 0;
    std::shared_ptr<platform::Material> positiveMat;
    std::shared_ptr<platform::Material> negativeMat;
    std::shared_ptr<platform::Material> disabledMat;

    // The kind for the gate starting now; none when its class cannot be found or has no kinds.
    GateProperties* GetNextGate();
    // Logs "Index Out Of Range." and throws std::out_of_range for an index outside the classes.
    GateClass& GetGateClass(int index);
    // None, with an error line, for an empty name or one that no class has.
    GateClass* GetGateClass(const std::string& byClassName);
    GateProperties* GetRandomGate();
    platform::Color GetColor(int value) const;
    std::shared_ptr<platform::Material> GetMaterial(int value) const;
    // None, with an error line, when there are no templates.
    std::optional<platform::AssetReference> GetRandomGateTemplate() const;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    GateClass* GetRandomGateClass();
    // The class at a valid index, remembered against a direct repeat.
    GateClass& TakeClass(int index);
    void NextGatesOrder();
    std::shared_ptr<platform::Material> Tinted(const platform::Color& color) const;

    static platform::Ref<GatesManager> instance;
    platform::Ref<LevelManager> levelManager;
    platform::Event<>::Token levelFinishedToken = 0;
};

} // namespace gatecrash
