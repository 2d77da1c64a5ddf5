/*
 * Renames a database and its SQLite companion files to an unused, timestamped name beside it,
 * freeing the old path for a fresh database. The target is settled first, then companions move,
 * then the main file; a failed rename ends the attempt with no result.
 */
#include "platform/prefs/PrefsQuarantine.h"

#include <array>
#include <ctime>
#include <string>

namespace gatecrash::platform {
namespace {

constexpr std::array<const char*, 3> COMPANION_SUFFIXES = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    // Appended to the whole name, extension included: "prefs.db" becomes "prefs.db-wal".
    return std::filesystem::path(file.string() + suffix);
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

bool IsTaken(const std::filesystem::path& target) {
    std::error_code error;
    if (std::filesystem::exists(target, error)) return true;
    // Leftover companions also make a name taken, since a POSIX rename would silently replace
    // them.
    for (const char* suffix : COMPANION_SUFFIXES)
        if (std::filesystem::exists(WithSuffix(target, suffix), error)) return true;
    return false;
}

bool Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

} // namespace

std::optional<std::filesystem::path> PrefsQuarantine::MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path target = FreeTarget(file);
    // Companions go first: a stale -wal left beside a fresh database would be replayed into it.
    std::error_code error;
    for (const char* suffix : COMPANION_SUFFIXES) {
        const auto companion = WithSuffix(file, suffix);
        // A missing companion is normal and is skipped.
        if (std::filesystem::exists(companion, error) && !Move(companion, WithSuffix(target, suffix)))
            return std::nullopt;
    }
    if (!Move(file, target)) return std::nullopt;
    return target;
}

std::filesystem::path PrefsQuarantine::FreeTarget(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path target(base);
    // Timestamps have one-second resolution, so a second file within that second gets "-2", the
    // next "-3".
    for (int attempt = 2; IsTaken(target); ++attempt)
        target = base + "-" + std::to_string(attempt);
    return target;
}

} // namespace gatecrash::platform
