#pragma once

#include <filesystem>

namespace gatecrash {

// `gatecrash validate` on the sounds resource: every sound can be made and the music and every event name one
// of them. Problems are reported as error lines (the validator counts them); a content folder without the
// resource plays silently and is not a problem.
void CheckSounds(const std::filesystem::path& contentRoot);

} // namespace gatecrash
