/*
 * Turns a file or a piece of text into parsed JSON, logging failures and returning an empty
 * optional instead of throwing. Read chains ReadText and Parse, and passes the path on as the
 * source name so that syntax errors name the file.
 */
#include "platform/data/JsonFile.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace gatecrash::platform {
using nlohmann::json;

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error(file.string() + ": cannot be read (missing or not a file)");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the fail bit on text, not on in,
    // so it comes back as an empty string.
    if (!in) {
        Log::Error(file.string() + ": cannot be read");
        return std::nullopt;
    }
    return text.str();
}

std::optional<json> JsonFile::Parse(std::string_view text, const std::string& source) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        Log::Error(source + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
}

std::optional<json> JsonFile::Read(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadText(file);
    if (!text) return std::nullopt;
    return Parse(*text, file.string());
}

} // namespace gatecrash::platform
