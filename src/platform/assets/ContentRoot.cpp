#include "platform/assets/ContentRoot.h"

#include <cstdlib>

namespace gatecrash::platform {

namespace {

constexpr const char* CONTENT_VARIABLE = "GATECRASH_CONTENT";

std::filesystem::path& Configured() {
    static std::filesystem::path root;
    return root;
}

} // namespace

void ContentRoot::Set(std::filesystem::path root) {
    Configured() = std::move(root);
}

std::filesystem::path ContentRoot::Get() {
    if (!Configured().empty()) return Configured();
    return FromEnvironment("content");
}

std::filesystem::path ContentRoot::FromEnvironment(const std::filesystem::path& fallback) {
    const char* value = std::getenv(CONTENT_VARIABLE);
    return value && *value ? std::filesystem::path(value) : fallback;
}

bool ContentRoot::IsSingleName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

bool ContentRoot::IsRelativePath(std::string_view path) {
    if (path.empty()) return false;
    while (true) {
        auto slash = path.find('/');
        if (!IsSingleName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

} // namespace gatecrash::platform
