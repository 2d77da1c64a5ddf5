/*
 * Converts field values to and from JSON, building the composite forms on the scalar ones. Float
 * arrays go through ReadFloats and object members through ReadMember, so the rules of the float
 * reader, including its strings for non-finite numbers, also hold inside vectors, gradient keys
 * and curve keys. Composite readers fill locals and assign the caller's value last, so a failure
 * halfway leaves it untouched. The writers nest in the same way, with float parts ending in
 * Write(float).
 */
#include "platform/data/JsonValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace gatecrash::platform {
using nlohmann::json;

namespace {

// JSON has no infinities or NaN; they are written as these strings.
constexpr std::string_view POSITIVE_INFINITY = "Infinity";
constexpr std::string_view NEGATIVE_INFINITY = "-Infinity";
constexpr std::string_view NOT_A_NUMBER = "NaN";

// The match is exact and case-sensitive, so "infinity" or "1.5" is refused and value keeps what it
// held.
bool ReadSpecialFloat(const std::string& text, float& value) {
    if (text == POSITIVE_INFINITY)
        value = std::numeric_limits<float>::infinity();
    else if (text == NEGATIVE_INFINITY)
        value = -std::numeric_limits<float>::infinity();
    else if (text == NOT_A_NUMBER)
        value = std::numeric_limits<float>::quiet_NaN();
    else
        return false;
    return true;
}

// Fills out[0..n) from an array of exactly min..max numbers; answers how many were read (0 on failure).
template <std::size_t N> std::size_t ReadFloats(const json& j, std::array<float, N>& out, std::size_t min) {
    if (!j.is_array() || j.size() < min || j.size() > N) return 0;
    // Working on a copy keeps out intact if a later element fails. The copy starts from out, so
    // elements the array does not supply keep the caller's defaults, such as an alpha of 1 for a
    // three-number colour.
    std::array<float, N> read = out;
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!JsonValues::Read(j[i], read[i])) return 0;
    out = read;
    return j.size();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts six or eight hex digits after "#", in either case. "#FF8000" gives 255/255, 128/255 and
// 0/255, about (1, 0.502, 0); the loop stops after three pairs, so alpha keeps its default of 1.
bool ReadHexColor(std::string_view text, Color& value) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// A missing list counts as success with no keys; a list with one bad entry fails as a whole. Keys
// read before the bad entry stay in the vector, so callers should pass a temporary one.
template <class Key, class Fill>
bool ReadKeys(const json& j, const char* name, std::vector<Key>& keys, Fill fill) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    for (const json& entry : *it) {
        Key key;
        if (!entry.is_object() || !fill(entry, key)) return false;
        keys.push_back(key);
    }
    return true;
}

template <class T> bool ReadMember(const json& j, const char* name, T& value) {
    auto it = j.find(name);
    return it != j.end() && JsonValues::Read(*it, value);
}

} // namespace

bool JsonValues::Read(const json& j, bool& value) {
    if (!j.is_boolean()) return false;
    value = j.get<bool>();
    return true;
}

bool JsonValues::Read(const json& j, int& value) {
    // Unsigned values are handled first because is_number_integer is also true for them, and a
    // huge one would wrap when read as int64. 3000000000 is refused here rather than turned
    // negative. A number stored as a float, such as 2.0, fails both checks.
    if (j.is_number_unsigned()) {
        auto raw = j.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        value = static_cast<int>(raw);
        return true;
    }
    if (!j.is_number_integer()) return false;
    auto raw = j.get<std::int64_t>();
    if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(raw);
    return true;
}

bool JsonValues::Read(const json& j, float& value) {
    if (j.is_string()) return ReadSpecialFloat(j.get_ref<const std::string&>(), value);
    if (!j.is_number()) return false;
    double raw = j.get<double>();
    // Refuses finite doubles outside the float range, such as 1e39, so infinity can only come from
    // its string form.
    if (std::abs(raw) > std::numeric_limits<float>::max()) return false;
    value = static_cast<float>(raw);
    return true;
}

bool JsonValues::Read(const json& j, std::string& value) {
    if (!j.is_string()) return false;
    value = j.get<std::string>();
    return true;
}

bool JsonValues::Read(const json& j, Vector2& value) {
    std::array<float, 2> v{};
    if (!ReadFloats(j, v, 2)) return false;
    value = {v[0], v[1]};
    return true;
}

bool JsonValues::Read(const json& j, Vector3& value) {
    std::array<float, 3> v{};
    if (!ReadFloats(j, v, 3)) return false;
    value = {v[0], v[1], v[2]};
    return true;
}

bool JsonValues::Read(const json& j, Vector3Int& value) {
    if (!j.is_array() || j.size() != 3) return false;
    Vector3Int read;
    if (!Read(j[0], read.x) || !Read(j[1], read.y) || !Read(j[2], read.z)) return false;
    value = read;
    return true;
}

bool JsonValues::Read(const json& j, Quaternion& value) {
    std::array<float, 4> v{};
    // Zero means failure, which is unambiguous because at least three numbers are required. Three
    // numbers are taken as Euler angles and four as x, y, z, w.
    std::size_t count = ReadFloats(j, v, 3);
    if (count == 3) value = Quaternion::Euler(v[0], v[1], v[2]);
    // Ends both other cases at once: true after the Euler form was stored, false when nothing
    // could be read.
    if (count != 4) return count != 0;
    // The dot product of q with itself is its squared length. (0, 0, 0, 2) gives 4, far from 1,
    // and is normalised to (0, 0, 0, 1).
    Quaternion q(v[0], v[1], v[2], v[3]);
    // Written unit quaternions read back unchanged; normalising them again would shift the last digit.
    value = std::abs(Quaternion::Dot(q, q) - 1.0f) > 1e-5f ? q.Normalized() : q;
    return true;
}

bool JsonValues::Read(const json& j, Color& value) {
    if (j.is_string()) return ReadHexColor(j.get_ref<const std::string&>(), value);
    std::array<float, 4> v{0, 0, 0, 1};
    if (!ReadFloats(j, v, 3)) return false;
    value = {v[0], v[1], v[2], v[3]};
    return true;
}

bool JsonValues::Read(const json& j, Gradient& value) {
    if (!j.is_object()) return false;
    GradientMode mode = GradientMode::Blend;
    // A missing mode means Blend, but a mode that is present must match one of the two names; a
    // value that is not a string fails too.
    if (auto it = j.find("mode"); it != j.end()) {
        if (*it == "Fixed")
            mode = GradientMode::Fixed;
        else if (*it != "Blend")
            return false;
    }
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    bool ok = ReadKeys(j, "colorKeys", colorKeys,
                       [](const json& e, GradientColorKey& k) {
                           return ReadMember(e, "color", k.color) && ReadMember(e, "time", k.time);
                       }) &&
              ReadKeys(j, "alphaKeys", alphaKeys, [](const json& e, GradientAlphaKey& k) {
                  return ReadMember(e, "alpha", k.alpha) && ReadMember(e, "time", k.time);
              });
    // The key limit is checked before SetKeys, so an oversized list is refused instead of reaching
    // the gradient.
    if (!ok || colorKeys.size() > Gradient::MAX_KEYS || alphaKeys.size() > Gradient::MAX_KEYS) return false;
    Gradient read;
    read.mode = mode;
    read.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    value = std::move(read);
    return true;
}

bool JsonValues::Read(const json& j, AnimationCurve& value) {
    if (!j.is_array()) return false;
    std::vector<Keyframe> keys;
    for (const json& entry : j) {
        // Key starts with its default tangents, and the two-element form leaves them as they are.
        // One malformed entry rejects the whole curve, while an empty list gives a curve without
        // keys.
        Keyframe key;
        if (!entry.is_array() || (entry.size() != 2 && entry.size() != 4)) return false;
        if (!Read(entry[0], key.time) || !Read(entry[1], key.value)) return false;
        if (entry.size() == 4 && (!Read(entry[2], key.inTangent) || !Read(entry[3], key.outTangent)))
            return false;
        keys.push_back(key);
    }
    value = AnimationCurve(std::move(keys));
    return true;
}

bool JsonValues::Read(const json& j, AssetReference& value) {
    // Null is a valid value that clears the reference, and it is also what Write produces for an
    // empty one.
    if (j.is_null()) {
        value = {};
        return true;
    }
    AssetReference read;
    if (!j.is_object() || !ReadMember(j, "bundle", read.bundle) || !ReadMember(j, "asset", read.asset))
        return false;
    value = std::move(read);
    return true;
}

json JsonValues::Write(float value) {
    // Non-finite values must leave before the number path, since the JSON library would write them
    // as null and the value would be lost.
    if (std::isnan(value)) return std::string(NOT_A_NUMBER);
    if (std::isinf(value)) return std::string(value > 0 ? POSITIVE_INFINITY : NEGATIVE_INFINITY);
    std::array<char, 32> text{};
    // The shortest digits that identify the float are parsed again as a double, because the JSON
    // library stores doubles. Converting 0.1f directly would put 0.10000000149011612 in the file;
    // going through the text "0.1" gives 0.1.
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0;
    std::from_chars(text.data(), end, shortest);
    if (shortest == 0) shortest = 0; // no "-0" in files
    return shortest;
}

json JsonValues::Write(const Vector2& v) {
    return json::array({Write(v.x), Write(v.y)});
}

json JsonValues::Write(const Vector3& v) {
    return json::array({Write(v.x), Write(v.y), Write(v.z)});
}

json JsonValues::Write(const Vector3Int& v) {
    return json::array({v.x, v.y, v.z});
}

json JsonValues::Write(const Quaternion& q) {
    // Four numbers are needed here, as three would be read back as Euler angles.
    return json::array({Write(q.x), Write(q.y), Write(q.z), Write(q.w)});
}

json JsonValues::Write(const Color& c) {
    return json::array({Write(c.r), Write(c.g), Write(c.b), Write(c.a)});
}

json JsonValues::Write(const Gradient& g) {
    json colorKeys = json::array();
    for (const auto& key : g.ColorKeys())
        colorKeys.push_back({{"color", Write(key.color)}, {"time", Write(key.time)}});
    json alphaKeys = json::array();
    for (const auto& key : g.AlphaKeys())
        alphaKeys.push_back({{"alpha", Write(key.alpha)}, {"time", Write(key.time)}});
    // A braced list of pairs that each start with a string becomes a JSON object, while the key
    // lists are made with json::array so that they stay arrays even when empty.
    return {{"mode", g.mode == GradientMode::Fixed ? "Fixed" : "Blend"},
            {"colorKeys", std::move(colorKeys)},
            {"alphaKeys", std::move(alphaKeys)}};
}

json JsonValues::Write(const AnimationCurve& curve) {
    json keys = json::array();
    // Keys are written in the four-element form, so tangents survive a round trip; an infinite one
    // goes out as its string.
    for (const Keyframe& k : curve.Keys())
        keys.push_back(json::array({Write(k.time), Write(k.value), Write(k.inTangent), Write(k.outTangent)}));
    return keys;
}

json JsonValues::Write(const AssetReference& value) {
    if (value.IsEmpty()) return nullptr;
    return {{"bundle", value.bundle}, {"asset", value.asset}};
}

std::string JsonValues::Describe(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "a list";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "true/false";
    // The library keeps signed and unsigned integers as separate types, but the distinction means
    // nothing to someone reading a message.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "a whole number";
    case json::value_t::number_float:
        return "a number with a fraction";
    default:
        return "binary data";
    }
}

} // namespace gatecrash::platform
