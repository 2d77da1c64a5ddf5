#pragma once

#include <filesystem>
#include <string_view>

namespace gatecrash::platform {

// The folder that holds the game's data (scenes/, bundles/, resources/, build.json), and the rules that keep
// every load inside it.
class ContentRoot {
public:
    // An empty path clears the setting.
    static void Set(std::filesystem::path root);
    // The folder set, else $GATECRASH_CONTENT, else "content" in the working folder.
    static std::filesystem::path Get();
    // $GATECRASH_CONTENT when set, else `fallback` (e.g. the folder the program was built with).
    static std::filesystem::path FromEnvironment(const std::filesystem::path& fallback);

    // A single file or folder name: not empty, not "." or "..", and no "/", "\\", ":" or NUL.
    static bool IsSingleName(std::string_view name);
    // Single names joined by forward slashes ("QELSDK/QELSDKConfig"): not absolute, no backslash, no "..".
    static bool IsRelativePath(std::string_view path);
    // True when `path`, with every symlink resolved, is `root` or lies under it. A path that cannot be
    // resolved (a symlink loop, no access) is not inside.
    static bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);
    // IsInside, with an error line naming the path when it is not: loads call it before reading a file.
    static bool CheckInside(const std::filesystem::path& root, const std::filesystem::path& path);
};

} // namespace gatecrash::platform
