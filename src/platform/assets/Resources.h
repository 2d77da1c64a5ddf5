#pragma once

#include "platform/core/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gatecrash::platform {

// Files under <content>/resources/, named by path without extension ("names", "QELSDK/QELSDKConfig"). Paths
// that could leave the folder are refused with an error line; a missing resource logs a warning.
class Resources {
public:
    // <path>.txt, else <path>.json.
    static std::optional<std::string> LoadText(std::string_view path);
    // <path>.json.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    // A record (a struct with Reflect) filled from <path>.json; fields left out keep the record's defaults.
    template <ReflectedRecord T> static std::optional<T> LoadRecord(std::string_view path) {
        T value{};
        if (!LoadRecordInto(path, [&value](FieldVisitor& visitor) { value.Reflect(visitor); }))
            return std::nullopt;
        return value;
    }

    // Fills whatever `reflect` walks; false (with an error line) when the resource is missing or bad.
    static bool LoadRecordInto(std::string_view path, const std::function<void(FieldVisitor&)>& reflect);

private:
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
};

} // namespace gatecrash::platform
