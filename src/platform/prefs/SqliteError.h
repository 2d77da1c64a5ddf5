#pragma once

#include <stdexcept>
#include <string>

namespace gatecrash::platform {

// A failed SQLite call. The primary result code tells a damaged file from one that is merely unusable now.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code(code) {}

    bool IsCorruption() const;

private:
    int code;
};

} // namespace gatecrash::platform
