#pragma once

#include <filesystem>
#include <optional>

namespace gatecrash::platform {

// Moves a damaged prefs file (with its -wal, -shm and -journal companions) aside under a timestamped name,
// never over an existing file, so it can still be examined later.
class PrefsQuarantine {
public:
    // Answers the new path of the file, or none when it could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

private:
    static std::filesystem::path FreeTarget(const std::filesystem::path& file);
};

} // namespace gatecrash::platform
