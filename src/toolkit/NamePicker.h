#pragma once

#include <string>
#include <vector>

namespace gatecrash {

// Random names from the text resource "names", one per line, read once per run on the first request.
class NamePicker {
public:
    static std::vector<std::string> names;

    // An empty text when there are no names to pick from (logged).
    static std::string GetRandomName();
    // `count` distinct lines; none (after the error line of the index draw) when count exceeds the lines.
    static std::vector<std::string> GetRandomNames(int count);

private:
    static void Init();
    static bool EnsureNames();
};

} // namespace gatecrash
