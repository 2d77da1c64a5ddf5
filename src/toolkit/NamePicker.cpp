/*
 * Picks random lines from a shared static list that is filled on demand. Both public pickers go
 * through EnsureNames first, which loads the list while it is empty.
 */
#include "toolkit/NamePicker.h"

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "toolkit/MyTools.h"
#include "toolkit/MyToolsExtensions.h"

namespace gatecrash {

std::vector<std::string> NamePicker::names;

void NamePicker::Init() {
    // A missing resource leaves the list empty, so the next request tries again. Empty lines in
    // the text count as names.
    if (std::optional<std::string> text = platform::Resources::LoadText("names"))
        names = MyToolsExtensions::ToLines(*text);
}

bool NamePicker::EnsureNames() {
    if (names.empty()) Init();
    if (names.empty()) platform::Log::Error("NamePicker: the \"names\" resource is missing; no name to pick");
    return !names.empty();
}

std::string NamePicker::GetRandomName() {
    if (!EnsureNames()) return {};
    return MyToolsExtensions::GetLine(names, platform::Random::Range(0, static_cast<int>(names.size())));
}

std::vector<std::string> NamePicker::GetRandomNames(int count) {
    if (!EnsureNames()) return {};
    std::vector<std::string> result;
    const std::optional<std::vector<int>> indices =
        MyTools::GetRandomNumbers(0, static_cast<int>(names.size()), count);
    if (!indices) return result;
    for (const int index : *indices)
        result.push_back(MyToolsExtensions::GetLine(names, index));
    return result;
}

} // namespace gatecrash
