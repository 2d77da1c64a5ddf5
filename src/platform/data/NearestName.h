#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

// " (did you mean `name`?)" naming the known name closest to `name` by edit distance, or nothing when no
// known name is close enough to be a likely typo.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& known);

} // namespace gatecrash::platform
