/*
 * Maps resource names to files under the content root and reads them as text, JSON or reflected
 * records. Each load goes through Locate first, so name checks, extension order and the
 * containment check sit in one place. An empty optional or false means the load failed.
 */
#include "platform/assets/Resources.h"

#include "platform/assets/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldPlayer.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"

#include <nlohmann/json.hpp>

namespace gatecrash::platform {
using nlohmann::json;

// Extensions are tried in the order given and the first regular file decides. If that file
// resolves outside the content root the search ends with nullopt, without trying the next
// extension.
std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    if (!ContentRoot::IsRelativePath(path)) {
        Log::Error("Refused to load resource '" + std::string(path) +
                   "': resource paths are names joined by '/', without '..' or a leading '/'");
        return std::nullopt;
    }
    std::filesystem::path base = ContentRoot::Get() / "resources" / std::filesystem::path(path);
    std::error_code error;
    for (std::string_view extension : extensions) {
        std::filesystem::path file = base;
        // Appends to the file name instead of replacing an extension, so "a.b" becomes "a.b.json".
        file += extension;
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        if (std::filesystem::is_regular_file(file, error))
            return ContentRoot::CheckInside(ContentRoot::Get(), file) ? std::optional(file) : std::nullopt;
    }
    Log::Warning("No resource '" + std::string(path) + "' in " + (ContentRoot::Get() / "resources").string());
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::filesystem::path> file = Locate(path, {".txt", ".json"});
    return file ? JsonFile::ReadText(*file) : std::nullopt;
}

std::optional<json> Resources::LoadJson(std::string_view path) {
    std::optional<std::filesystem::path> file = Locate(path, {".json"});
    return file ? JsonFile::Read(*file) : std::nullopt;
}

// Calls `reflect` twice, first with the reader and then with a player over the finished record, so
// the callback must walk the same fields both times. A DataError from either pass ends in one log
// line and false.
bool Resources::LoadRecordInto(std::string_view path, const std::function<void(FieldVisitor&)>& reflect) {
    std::optional<std::filesystem::path> file = Locate(path, {".json"});
    std::optional<json> document = file ? JsonFile::Read(*file) : std::nullopt;
    if (!document) return false;
    std::string source = file->string();
    try {
        if (!document->is_object()) throw DataError("", "expected an object of fields");
        JsonFieldReader reader(*document, "", nullptr, source);
        reflect(reader);
        RecordValue record = reader.Finish();
        FieldPlayer player(record, {}, {});
        reflect(player);
        return true;
    } catch (const DataError& e) {
        Log::Error(source + ": " + e.what());
        return false;
    }
}

} // namespace gatecrash::platform
