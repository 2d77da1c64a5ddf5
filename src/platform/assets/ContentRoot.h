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
};

} // namespace gatecrash::platform
