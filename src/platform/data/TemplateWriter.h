#pragma once

#include "platform/data/Template.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gatecrash::platform {

// Writes a template in the scene file format, so that reading it back gives the same objects. Referenced
// objects get ids (their file id, else one made from their name); references to anything outside the template
// cannot be written and become null, with a warning.
class TemplateWriter {
public:
    static nlohmann::json Write(const Template& data);

private:
    explicit TemplateWriter(const Template& data);

    void AssignIds();
    nlohmann::json WriteObject(int index) const;
    nlohmann::json WriteComponent(int index) const;
    nlohmann::json WriteFields(const std::vector<FieldNode>& fields) const;
    nlohmann::json WriteValue(const FieldValue& value) const;
    nlohmann::json WriteRef(const RefValue& ref) const;
    nlohmann::json WriteListeners(const EventValue& listeners) const;

    const Template& data;
    std::vector<std::string> ids;
    std::vector<std::vector<int>> children;
};

} // namespace gatecrash::platform
