#pragma once

#include "platform/core/Component.h"
#include "platform/core/EngineObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace gatecrash::platform {

// The argument kinds that scene data, buttons and animation events may pass to a method called by name.
enum class ArgKind { None, Int, Float, Bool, String, Object };
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, EngineObject*>;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<MethodInfo> methods;

    const MethodInfo* FindMethod(std::string_view methodName) const;
};

// Every component type registers once: its name, a factory and the methods callable by name. Its fields are
// walked by its Reflect override.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    ComponentType& Add(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<const ComponentType*> All() const;
    // Calls a registered method; logs an error and returns false when it is unknown or the argument kind
    // differs.
    static bool Invoke(Component& component, std::string_view method, const MethodArg& arg);

private:
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

ArgKind KindOf(const MethodArg& arg);

// Fluent registration, written once in the component's .cpp:
//   const auto registration = ComponentRegistration<LevelManager>("LevelManager").Method("OnLevelFinished",
//   ...);
template <class T> class ComponentRegistration {
public:
    explicit ComponentRegistration(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T>) type.factory = [] { return std::make_unique<T>(); };
        entry = &TypeRegistry::Instance().Add(std::move(type));
    }

    ComponentRegistration& Method(std::string name, void (T::*fn)()) {
        return Add(std::move(name), ArgKind::None, [fn](T& t, const MethodArg&) { (t.*fn)(); });
    }
    ComponentRegistration& Method(std::string name, void (T::*fn)(int)) {
        return Add(std::move(name), ArgKind::Int,
                   [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<int>(a)); });
    }
    ComponentRegistration& Method(std::string name, void (T::*fn)(float)) {
        return Add(std::move(name), ArgKind::Float,
                   [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<float>(a)); });
    }
    ComponentRegistration& Method(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), ArgKind::Bool,
                   [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<bool>(a)); });
    }
    ComponentRegistration& Method(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), ArgKind::String,
                   [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    template <class U> ComponentRegistration& Method(std::string name, void (T::*fn)(U*)) {
        return Add(std::move(name), ArgKind::Object,
                   [fn](T& t, const MethodArg& a) { (t.*fn)(dynamic_cast<U*>(std::get<EngineObject*>(a))); });
    }

private:
    ComponentRegistration& Add(std::string name, ArgKind kind,
                               std::function<void(T&, const MethodArg&)> call) {
        entry->methods.push_back(
            {std::move(name), kind,
             [call = std::move(call)](Component& c, const MethodArg& a) { call(static_cast<T&>(c), a); }});
        return *this;
    }
    ComponentType* entry;
};

} // namespace gatecrash::platform
