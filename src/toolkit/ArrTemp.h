#pragma once

#include "toolkit/ConditionOperator.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace gatecrash {

// Marks a field for the editing tools: disable it (read only, or not drawn) unless the named fields compare
// equal to a value. The game never reads it.
class ArrTemp {
public:
    enum class DisablingType { ReadOnly = 2, DontDraw = 3 };

    std::vector<std::string> Conditions;
    std::any comparedValue;
    DisablingType disablingType = DisablingType::DontDraw;
    gatecrash::ConditionOperator ConditionOperator = gatecrash::ConditionOperator::And;

    ArrTemp(std::string condition, std::any comparedValue, DisablingType disablingType)
        : Conditions{std::move(condition)}, comparedValue(std::move(comparedValue)),
          disablingType(disablingType) {}
    ArrTemp(std::any comparedValue, gatecrash::ConditionOperator conditionOperator,
            DisablingType disablingType, std::vector<std::string> conditions)
        : Conditions(std::move(conditions)), comparedValue(std::move(comparedValue)),
          disablingType(disablingType), ConditionOperator(conditionOperator) {}
};

} // namespace gatecrash
