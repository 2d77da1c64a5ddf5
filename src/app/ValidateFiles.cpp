/*
 * Walks the content folder and hands each symlink to CheckLink, which resolves it and reports at
 * most one problem for it.
 */
#include "app/ValidateFiles.h"

#include "platform/assets/ContentRoot.h"

namespace gatecrash {

namespace fs = std::filesystem;

namespace {

void CheckLink(const fs::path& root, const fs::path& link, const ProblemSink& problem) {
    // Worked out from the path text alone, so the problem names the link itself and not what it
    // points to.
    const std::string where = link.lexically_relative(root).generic_string();
    std::error_code error;
    const fs::path target = fs::canonical(link, error);
    if (error == std::errc::too_many_symbolic_link_levels)
        problem(where, "is a symlink loop");
    else if (error)
        problem(where, "is a symlink that cannot be resolved: " + error.message());
    else if (!platform::ContentRoot::IsInside(root, target))
        problem(where, "is a symlink to " + target.string() + ", outside the content folder");
}

} // namespace

void ValidateFiles::Check(const fs::path& root, const ProblemSink& problem) {
    std::error_code error;
    // Without the option to follow directory symlinks, the walk does not descend through them, so
    // a looping link cannot trap it.
    fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->is_symlink(error)) CheckLink(root, it->path(), problem);
    // Reached with an error when the root cannot be opened or a step fails; either one ends the
    // walk, and entries after that point are not looked at.
    if (error) problem("", "the content folder cannot be walked: " + error.message());
}

} // namespace gatecrash
