#pragma once

#include "platform/core/Log.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace gatecrash {

// The first entry whose name field equals `name`; none, with the error line the gate lookups share, for an
// empty name or one that no entry has.
template <class T> T* FindNamed(std::vector<T>& entries, const std::string& name, std::string T::*field) {
    if (name.empty()) {
        platform::Log::Error("The Lable is Null Or Empty, Try another Lable.");
        return nullptr;
    }
    for (T& entry : entries)
        if (entry.*field == name) return &entry;
    platform::Log::Error("There is no Gate with " + name + " Lable.");
    return nullptr;
}

// Logs the error line the gate lookups share and throws std::out_of_range (naming `what`) for an index
// outside the entries.
template <class T> void CheckIndex(const std::vector<T>& entries, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(entries.size())) return;
    platform::Log::Error("Index Out Of Range.");
    throw std::out_of_range(std::string(what) + " index " + std::to_string(index));
}

} // namespace gatecrash
