#pragma once

#include "platform/core/FieldVisitor.h"

#include <string_view>

namespace gatecrash::platform {

// A serialized field that goes through its setter, so scene data passes the same checks as code.
template <class T, class Setter>
void CheckedField(FieldVisitor& visitor, std::string_view name, T value, Setter&& set) {
    Field(visitor, name, value);
    set(value);
}

} // namespace gatecrash::platform
