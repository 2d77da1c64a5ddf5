#pragma once

#include "platform/data/FieldNode.h"

#include <string_view>
#include <vector>

namespace gatecrash {

// Reading a template's recorded fields by name, for content checks that look at data without playing it into
// a component. A missing field or one of another type reads as the fallback (or an empty list), so a check
// reports what it finds wrong and never trips over what the loader has already reported.
struct FieldLookup {
    using Fields = std::vector<platform::FieldNode>;

    static const platform::FieldValue* Find(const Fields& fields, std::string_view name);
    static const Fields& Items(const Fields& fields, std::string_view name);
    // The fields of a record item of a list; empty for any other value.
    static const Fields& Record(const platform::FieldNode& item);

    template <class T> static const T* As(const platform::FieldValue* value) {
        return value ? std::get_if<T>(value) : nullptr;
    }
    template <class T> static T ValueOr(const Fields& fields, std::string_view name, T fallback) {
        const T* typed = As<T>(Find(fields, name));
        return typed ? *typed : fallback;
    }
};

} // namespace gatecrash
