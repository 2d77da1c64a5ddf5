#pragma once

#include "platform/system/NetworkReachability.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gatecrash::platform {

// Process-wide application services: product name, data folder, opening URLs and internet reachability.
// The launcher and the probe are replaceable so tests never start a browser or depend on the network.
class Application {
public:
    // Answers whether the URL was handed to the system's opener.
    using UrlLauncher = std::function<bool(const std::string& url)>;
    using ReachabilityProbe = std::function<NetworkReachability()>;

    static std::string_view ProductName() { return "Gatecrash"; }

    // The override (command line --data), then $GATECRASH_DATA, $XDG_DATA_HOME/gatecrash,
    // $HOME/.local/share/gatecrash. Created when asked for.
    static std::filesystem::path DataFolder();
    // The same folder, without creating it.
    static std::filesystem::path ResolveDataFolder();
    // An empty path removes the override.
    static void SetDataFolderOverride(const std::filesystem::path& folder);
    static std::filesystem::path PrefsFile() { return DataFolder() / "prefs.db"; }

    // Opens http and https URLs only; anything else is refused with a log line and answers false.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    // An empty launcher restores the default (xdg-open, started without a shell).
    static void SetUrlLauncher(UrlLauncher launcher);

    static NetworkReachability InternetReachability();
    // An empty probe restores the default, which reads the routing tables.
    static void SetReachabilityProbe(ReachabilityProbe probe);

    // Drops the override and restores the default launcher and probe.
    static void ResetForTests();
};

} // namespace gatecrash::platform
