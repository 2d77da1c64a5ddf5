/*
 * Decides where content lives and which names and paths may lead into it. Get prefers the folder
 * given to Set, then the environment variable, then "content". IsSingleName and IsRelativePath
 * judge the text alone, while IsInside asks the file system and so follows symlinks.
 */
#include "platform/assets/ContentRoot.h"

#include "platform/core/Log.h"

#include <algorithm>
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
    // A variable that is set but empty counts as not set.
    return value && *value ? std::filesystem::path(value) : fallback;
}

bool ContentRoot::IsSingleName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 4 is needed because the set contains a null character, which would
    // otherwise end it after the backslash.
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

bool ContentRoot::IsRelativePath(std::string_view path) {
    if (path.empty()) return false;
    // Checks one piece per round: "a/b" passes, while "/a", "a//b" and "a/" fail because each
    // leaves an empty piece.
    while (true) {
        auto slash = path.find('/');
        if (!IsSingleName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

bool ContentRoot::IsInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    auto inBase = base.begin();
    auto inResolved = resolved.begin();
    // Comparing whole components keeps "/content2" out of "/content". The empty test stops at the
    // last component that a trailing slash leaves in the base. The root itself counts as inside.
    for (; inBase != base.end() && !inBase->empty(); ++inBase, ++inResolved)
        if (inResolved == resolved.end() || *inBase != *inResolved) return false;
    return true;
}

bool ContentRoot::CheckInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    if (IsInside(root, path)) return true;
    Log::Error("Refused to read '" + path.string() +
               "': it does not resolve to a place inside the content folder '" + root.string() +
               "' (a symlink leading out, or a symlink loop)");
    return false;
}

} // namespace gatecrash::platform
