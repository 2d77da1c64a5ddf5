#pragma once

#include "platform/core/FieldVisitor.h"

#include <memory>
#include <string_view>

namespace gatecrash {

// A record held by shared pointer, for lists whose elements must keep their address while the list grows.
// Reading into an empty slot creates the record. Found by argument-dependent lookup from list fields.
template <platform::ReflectedRecord T>
void Field(platform::FieldVisitor& v, std::string_view name, std::shared_ptr<T>& record) {
    if (!record) record = std::make_shared<T>();
    platform::Field(v, name, *record);
}

} // namespace gatecrash
