#pragma once

#include "platform/core/AssetReference.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace gatecrash::platform {

// The JSON forms of plain field values. Vectors and quaternions are arrays ([x, y, z], [x, y, z, w]; a
// quaternion may also be written as three Euler angles in degrees); colours are [r, g, b], [r, g, b, a],
// "#RRGGBB" or "#RRGGBBAA"; a gradient is { "mode": "Blend" | "Fixed", "colorKeys": [{ "color", "time" }],
// "alphaKeys": [{ "alpha", "time" }] }; a curve is a list of keys [time, value] or [time, value, inTangent,
// outTangent] (an infinite tangent makes a step); an asset reference is
// { "bundle", "asset" } or null. Numbers that JSON cannot hold are written "Infinity", "-Infinity" and "NaN".
class JsonValues {
public:
    // Each Read answers false, leaving the value alone, when the JSON does not hold that kind of value.
    static bool Read(const nlohmann::json& json, bool& value);
    static bool Read(const nlohmann::json& json, int& value);
    static bool Read(const nlohmann::json& json, float& value);
    static bool Read(const nlohmann::json& json, std::string& value);
    static bool Read(const nlohmann::json& json, Vector2& value);
    static bool Read(const nlohmann::json& json, Vector3& value);
    static bool Read(const nlohmann::json& json, Vector3Int& value);
    static bool Read(const nlohmann::json& json, Quaternion& value);
    static bool Read(const nlohmann::json& json, Color& value);
    static bool Read(const nlohmann::json& json, Gradient& value);
    static bool Read(const nlohmann::json& json, AnimationCurve& value);
    static bool Read(const nlohmann::json& json, AssetReference& value);

    // What Read expects for a value of this kind, for messages.
    static std::string_view Expected(const bool&) { return "true or false"; }
    static std::string_view Expected(const int&) { return "a whole number"; }
    static std::string_view Expected(const float&) { return "a number"; }
    static std::string_view Expected(const std::string&) { return "a string"; }
    static std::string_view Expected(const Vector2&) { return "[x, y]"; }
    static std::string_view Expected(const Vector3&) { return "[x, y, z]"; }
    static std::string_view Expected(const Vector3Int&) { return "[x, y, z] of whole numbers"; }
    static std::string_view Expected(const Quaternion&) { return "[x, y, z, w] or Euler angles [x, y, z]"; }
    static std::string_view Expected(const Color&) {
        return "[r, g, b], [r, g, b, a], \"#RRGGBB\" or \"#RRGGBBAA\"";
    }
    static std::string_view Expected(const Gradient&) {
        return "a gradient { \"mode\", \"colorKeys\": [{ \"color\", \"time\" }], \"alphaKeys\": [{ "
               "\"alpha\", \"time\" }] }"
               " with at most 8 keys of each kind";
    }
    static std::string_view Expected(const AnimationCurve&) {
        return "a curve: a list of [time, value] or [time, value, inTangent, outTangent]";
    }
    static std::string_view Expected(const AssetReference&) {
        return "{ \"bundle\": ..., \"asset\": ... } or null";
    }

    static nlohmann::json Write(bool value) { return value; }
    static nlohmann::json Write(int value) { return value; }
    // The shortest text that reads back as the same float, so saved files stay readable.
    static nlohmann::json Write(float value);
    static nlohmann::json Write(const std::string& value) { return value; }
    static nlohmann::json Write(const Vector2& value);
    static nlohmann::json Write(const Vector3& value);
    static nlohmann::json Write(const Vector3Int& value);
    static nlohmann::json Write(const Quaternion& value);
    static nlohmann::json Write(const Color& value);
    static nlohmann::json Write(const Gradient& value);
    static nlohmann::json Write(const AnimationCurve& value);
    static nlohmann::json Write(const AssetReference& value);

    // "a string", "an object", ... for messages.
    static std::string Describe(const nlohmann::json& json);
};

} // namespace gatecrash::platform
