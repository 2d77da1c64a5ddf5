#pragma once

#include "platform/core/FieldVisitor.h"
#include "platform/spline/SplinePath.h"

#include <string_view>

namespace gatecrash::platform {

// Scene data holds percents as floats; the value is only written back when the data changed it, so copying a
// component keeps the full precision.
inline void PercentField(FieldVisitor& v, std::string_view name, double& percent) {
    float value = static_cast<float>(percent);
    Field(v, name, value);
    if (value != static_cast<float>(percent)) percent = SplinePath::ClampPercent(value);
}

} // namespace gatecrash::platform
