#pragma once

#include <stdexcept>
#include <string>

namespace gatecrash::platform {

// Raised by operations that are declared but deliberately have no implementation.
class NotImplemented : public std::logic_error {
public:
    explicit NotImplemented(const std::string& what) : std::logic_error(what) {}
};

} // namespace gatecrash::platform
