#pragma once

#include <string>

namespace gatecrash {

// `gatecrash docs`: a Markdown reference of every registered component (fields with their types and defaults,
// what references take, the methods scene events may call), generated from the registrations.
class ComponentDocs {
public:
    static std::string Markdown();
};

} // namespace gatecrash
