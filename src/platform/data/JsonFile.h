#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gatecrash::platform {

// Reading data files. Failures log an error line naming the file and answer nothing.
class JsonFile {
public:
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& source);
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file);
};

} // namespace gatecrash::platform
