#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "random/RandomObject.h"

#include <memory>
#include <string>
#include <vector>

namespace gatecrash {

class IRandomType;

// One per game scene: holds the random objects configured in scene data, binds them (creating every chain's
// source) on creation, and answers requests by tag. An unknown tag throws std::invalid_argument.
class DynamicRandom : public platform::Component {
public:
    static constexpr const char* SAVE_KEYWORD = "RuRez";

    static DynamicRandom* inst() { return instance.Get(); }

    // As configured in scene data.
    std::vector<RandomObject> s_randomObjects;

    DynamicRandom() = default;
    explicit DynamicRandom(std::vector<RandomObject> randomObjects)
        : s_randomObjects(std::move(randomObjects)) {}

    // The run-time list: the configured objects themselves, in order.
    const std::vector<RandomObject*>& RandomObjects() const { return randomObjects; }

    // The source of the object's current chain (setting up its chain index).
    std::shared_ptr<IRandomType> GetIRandom(const std::string& classTag);
    int GetInitialValue(const std::string& classTag, bool save);
    int GetValue(const std::string& classTag, bool next);

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

private:
    void Initialize();
    RandomObject& Find(const std::string& classTag);

    static platform::Ref<DynamicRandom> instance;
    std::vector<RandomObject*> randomObjects;
};

} // namespace gatecrash
