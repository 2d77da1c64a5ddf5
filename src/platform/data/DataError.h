#pragma once

#include <stdexcept>
#include <string>

namespace gatecrash::platform {

// Bad scene data: where in the document (a JSON pointer) and what was expected there. Loaders catch it, log
// it with the file name and create nothing.
class DataError : public std::runtime_error {
public:
    DataError(std::string jsonPath, const std::string& problem)
        : std::runtime_error((jsonPath.empty() ? std::string("/") : jsonPath) + ": " + problem),
          path(std::move(jsonPath)) {}

    const std::string& JsonPath() const { return path; }

private:
    std::string path;
};

} // namespace gatecrash::platform
