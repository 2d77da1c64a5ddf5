#pragma once

#include <filesystem>
#include <string>

namespace gatecrash::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "gatecrash-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path / relative; }

private:
    std::filesystem::path path;
};

} // namespace gatecrash::testing
