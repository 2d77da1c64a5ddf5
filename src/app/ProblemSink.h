#pragma once

#include <functional>
#include <string>

namespace gatecrash {

// Where a content check reports: the file (relative to the content folder; empty when none) and the text.
using ProblemSink = std::function<void(const std::string& file, const std::string& text)>;

} // namespace gatecrash
