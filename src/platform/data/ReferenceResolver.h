#pragma once

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/FieldNode.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace gatecrash::platform {

// Turns the references written in a file ({ "ref": "<id or id/child/path>", "component": "Type" }) into
// references to the objects of the template being read. Failures throw DataError at the given path.
class ReferenceResolver {
public:
    struct ListenerTarget {
        RefValue target;
        ArgKind argument = ArgKind::None;
    };

    virtual ~ReferenceResolver() = default;

    virtual RefValue Resolve(const nlohmann::json& reference, const RefTarget& target,
                             const std::string& path) = 0;
    // The component (or, for "SetActive", the scene object) that a scene-event listener calls `method` on.
    virtual ListenerTarget ResolveListener(const nlohmann::json& reference, const std::string& method,
                                           const std::string& path) = 0;
};

} // namespace gatecrash::platform
