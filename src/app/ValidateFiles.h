#pragma once

#include "app/ProblemSink.h"

#include <filesystem>

namespace gatecrash {

// Walks the content folder without following links and reports every symlink the game would refuse to read
// through: one that loops, one that leads nowhere, and one that leads outside the content folder. File-system
// errors become problems too; nothing here throws.
class ValidateFiles {
public:
    static void Check(const std::filesystem::path& root, const ProblemSink& problem);
};

} // namespace gatecrash
