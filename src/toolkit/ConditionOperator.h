#pragma once

namespace gatecrash {

// How several inspector conditions combine.
enum class ConditionOperator { And = 0, Or = 1 };

} // namespace gatecrash
