/*
 * Picks the data folder, passes web addresses to the desktop's opener and answers reachability,
 * all through one process-wide set of replaceable services. Each call reads that shared state
 * afresh, so a new override, launcher or probe applies from the next call on. Addresses are
 * checked before the launcher is called, so a replacement launcher receives only accepted ones.
 */
#include "platform/system/Application.h"

#include "platform/core/Log.h"
#include "platform/system/NetworkRoutes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gatecrash::platform {
namespace {

constexpr std::array<std::string_view, 2> OPENABLE_SCHEMES = {"http://", "https://"};
constexpr const char* DATA_FOLDER_NAME = "gatecrash";

bool LaunchWithXdgOpen(const std::string& url) {
    // The spawn call takes mutable character pointers, so both strings are local copies; the null
    // entry ends the argument list.
    std::string program = "xdg-open";
    std::string argument = url;
    std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("OpenURL could not start xdg-open (" + std::string(std::strerror(error)) + ").");
        return false;
    }
    // The opener may live as long as the browser it starts; reaping it aside leaves no zombie behind.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // True means only that the opener was started: its exit status is discarded.
    return true;
}

struct Services {
    std::filesystem::path dataFolderOverride;
    Application::UrlLauncher urlLauncher = LaunchWithXdgOpen;
    Application::ReachabilityProbe reachabilityProbe = NetworkRoutes::Probe;
};

// Built on first use, so the defaults are in place even for a call made while other statics are
// still being initialised.
Services& CurrentServices() {
    static Services services;
    return services;
}

std::optional<std::filesystem::path> EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next candidate gets its turn.
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, and a plain char may be
               // negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsControlOrSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Matches 0x00 to 0x20 and 0x7f. Compared as unsigned, the bytes of a multi-byte UTF-8
    // character stay above that range and do not match.
    return byte <= ' ' || byte == 0x7f;
}

// Keeps a refused URL on one log line.
std::string Printable(std::string_view text) {
    std::string printable(text);
    std::replace_if(printable.begin(), printable.end(), IsControlOrSpace, '?');
    return printable;
}

} // namespace

std::filesystem::path Application::DataFolder() {
    const std::filesystem::path folder = ResolveDataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A failure is logged and the path returned all the same, so a caller can receive a folder
    // that does not exist.
    if (error)
        Log::Error("Data folder '" + folder.string() + "' cannot be created (" + error.message() + ").");
    return folder;
}

std::filesystem::path Application::ResolveDataFolder() {
    const Services& services = CurrentServices();
    if (!services.dataFolderOverride.empty()) return services.dataFolderOverride;
    if (auto folder = EnvironmentPath("GATECRASH_DATA")) return *folder;
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (auto base = EnvironmentPath("XDG_DATA_HOME"); base && base->is_absolute())
        return *base / DATA_FOLDER_NAME;
    if (auto home = EnvironmentPath("HOME")) return *home / ".local" / "share" / DATA_FOLDER_NAME;
    Log::Warning("Neither HOME nor XDG_DATA_HOME is set; data is kept in the temporary folder.");
    return std::filesystem::temp_directory_path() / DATA_FOLDER_NAME;
}

void Application::SetDataFolderOverride(const std::filesystem::path& folder) {
    CurrentServices().dataFolderOverride = folder;
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), IsControlOrSpace)) return false;
    return std::any_of(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(), [url](std::string_view scheme) {
        // Something other than a further slash must follow, or there is no host.
        return StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size() && url[scheme.size()] != '/';
    });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused '" + Printable(url) + "': only http and https addresses are opened.");
        return false;
    }
    return CurrentServices().urlLauncher(url);
}

void Application::SetUrlLauncher(UrlLauncher launcher) {
    // Calling an empty std::function throws, so an empty launcher is swapped for the default here
    // and OpenURL can call it unchecked.
    CurrentServices().urlLauncher = launcher ? std::move(launcher) : UrlLauncher(LaunchWithXdgOpen);
}

NetworkReachability Application::InternetReachability() {
    return CurrentServices().reachabilityProbe();
}

void Application::SetReachabilityProbe(ReachabilityProbe probe) {
    CurrentServices().reachabilityProbe = probe ? std::move(probe) : ReachabilityProbe(NetworkRoutes::Probe);
}

void Application::ResetForTests() {
    CurrentServices() = Services();
}

} // namespace gatecrash::platform
