/*
 * Searches recorded fields by name and hands out pointers and references into the caller's data,
 * which must therefore outlive the results.
 */
#include "app/FieldLookup.h"

namespace gatecrash {

namespace {
// Items and Record return references, so their empty answer must be an object that outlives the
// call.
const FieldLookup::Fields NONE;
} // namespace

const platform::FieldValue* FieldLookup::Find(const Fields& fields, std::string_view name) {
    for (const platform::FieldNode& node : fields)
        if (node.name == name) return &node.value;
    return nullptr;
}

const FieldLookup::Fields& FieldLookup::Items(const Fields& fields, std::string_view name) {
    const auto* list = As<platform::ListValue>(Find(fields, name));
    return list ? list->items : NONE;
}

const FieldLookup::Fields& FieldLookup::Record(const platform::FieldNode& item) {
    const auto* record = std::get_if<platform::RecordValue>(&item.value);
    return record ? record->fields : NONE;
}

} // namespace gatecrash
