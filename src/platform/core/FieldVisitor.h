#pragma once

#include "platform/core/AssetReference.h"
#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace gatecrash::platform {

class SceneEventBase;
class SceneObject;

struct EnumEntry {
    std::string_view name;
    int value;
};

// Specialise (or use GATECRASH_ENUM_NAMES) to let scene data name an enum's values.
template <class E> struct EnumTraits;

// What a reference field may point to: a scene object, or a component of a given type.
struct RefTarget {
    std::type_index type; // typeid(SceneObject) or the component type
    bool (*accepts)(EngineObject*);
    bool isSceneObject;
};

// Walks the serialized fields of a component or record. The same walk serves loading, saving, copying and
// validation: each visitor reads or writes the value it is handed.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, int& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, Vector2& value) = 0;
    virtual void Value(std::string_view name, Vector3& value) = 0;
    virtual void Value(std::string_view name, Vector3Int& value) = 0;
    virtual void Value(std::string_view name, Quaternion& value) = 0;
    virtual void Value(std::string_view name, Color& value) = 0;
    virtual void Value(std::string_view name, Gradient& value) = 0;
    virtual void Value(std::string_view name, AnimationCurve& value) = 0;
    virtual void Value(std::string_view name, AssetReference& value) = 0;
    virtual void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) = 0;
    virtual void Reference(std::string_view name, RefBase& ref, const RefTarget& target) = 0;
    virtual void Event(std::string_view name, SceneEventBase& event) = 0;

    // A nested plain record; return false to skip its fields (e.g. absent from the data).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // A list; returns the number of elements the list must have (the reader's count, the writer's own size).
    // Elements are then visited in order with an empty name.
    virtual std::size_t BeginList(std::string_view name, std::size_t currentSize) = 0;
    virtual void EndList() = 0;
};

template <class T>
concept ReflectedRecord = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumTraits<T>::entries;
};

// The scene-data name of a value, or its number when the value has no name.
template <NamedEnum E> std::string EnumName(E value) {
    for (const EnumEntry& entry : EnumTraits<E>::entries)
        if (entry.value == static_cast<int>(value)) return std::string(entry.name);
    return std::to_string(static_cast<int>(value));
}

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

template <class T> RefTarget RefTargetOf() {
    return RefTarget{typeid(T), [](EngineObject* o) { return dynamic_cast<T*>(o) != nullptr; },
                     std::is_same_v<T, SceneObject>};
}

template <class T> void Field(FieldVisitor& v, std::string_view name, T& value);

template <class T> void Field(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
    std::size_t size = v.BeginList(name, list.size());
    list.resize(size);
    for (auto& element : list)
        Field(v, "", element);
    v.EndList();
}

template <class T, std::size_t N> void Field(FieldVisitor& v, std::string_view name, std::array<T, N>& list) {
    std::size_t size = v.BeginList(name, N);
    for (std::size_t i = 0; i < N && i < size; ++i)
        Field(v, "", list[i]);
    v.EndList();
}

template <class T> void Field(FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (NamedEnum<T>) {
        int raw = static_cast<int>(value);
        v.Enum(name, raw, EnumTraits<T>::entries);
        value = static_cast<T>(raw);
    } else if constexpr (IsRef<T>::value) {
        v.Reference(name, value, RefTargetOf<typename T::element_type>());
    } else if constexpr (std::is_base_of_v<SceneEventBase, T>) {
        v.Event(name, value);
    } else if constexpr (ReflectedRecord<T>) {
        if (v.BeginRecord(name)) {
            value.Reflect(v);
            v.EndRecord();
        }
    } else {
        v.Value(name, value);
    }
}

} // namespace gatecrash::platform

// Declares the scene-data names of an enum: GATECRASH_ENUM_NAMES(MyEnum, {"A", 0}, {"B", 1});
#define GATECRASH_ENUM_NAMES(EnumType, ...)                                                                  \
    template <> struct gatecrash::platform::EnumTraits<EnumType> {                                           \
        static constexpr gatecrash::platform::EnumEntry entries[] = {__VA_ARGS__};                           \
    }
