#pragma once

#include "platform/core/AssetReference.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace gatecrash::platform {

// A reference held by a template: an object or component of the template itself (by index), or, for copies of
// live objects, a handle to something outside the copied objects.
struct RefValue {
    enum class Kind : std::uint8_t { Null, Object, Transform, Component, External };
    Kind kind = Kind::Null;
    int object = -1;    // template object index (Object, Transform, Component)
    int component = -1; // template component index (Component)
    RefBase external;   // External only

    bool IsInternal() const {
        return kind == Kind::Object || kind == Kind::Transform || kind == Kind::Component;
    }
};

struct EnumValue {
    int value = 0;
    std::span<const EnumEntry> entries;
};

// One persistent listener of a scene event; object arguments are references like any other.
struct ListenerValue {
    RefValue target;
    std::string method;
    MethodArg argument;
    RefValue objectArgument;
    bool useEventArgument = false;
};

struct FieldNode;

struct RecordValue {
    std::vector<FieldNode> fields;
};

struct ListValue {
    std::vector<FieldNode> items; // unnamed
};

using EventValue = std::vector<ListenerValue>;

using FieldValue =
    std::variant<bool, int, float, std::string, Vector2, Vector3, Vector3Int, Quaternion, Color, Gradient,
                 AnimationCurve, AssetReference, EnumValue, RefValue, EventValue, RecordValue, ListValue>;

// A serialized field as a template keeps it: parsed once, replayed into every new instance without JSON.
struct FieldNode {
    std::string name;
    FieldValue value;
};

} // namespace gatecrash::platform
