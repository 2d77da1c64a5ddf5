/*
 * Stores the component types and finds them by name or by C++ type. ComponentRegistration adds a
 * type and then appends its methods to the stored entry; Invoke later looks up the entry for a
 * component's dynamic type, matches name and argument kind, and calls the stored function.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace gatecrash::platform {

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& method : methods)
        if (method.name == methodName) return &method;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so registrations made during static initialisation in other source files
    // work in whatever order they run.
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(ComponentType type) {
    if (byName.count(type.name)) throw std::logic_error("Component type registered twice: " + type.name);
    // Each type gets its own allocation because both maps and the registration object hold
    // pointers to it, which must survive growth of the types vector.
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType& ref = *owned;
    byName[ref.name] = &ref;
    byType[ref.type] = &ref;
    types.push_back(std::move(owned));
    return ref;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& type : types)
        out.push_back(type.get());
    return out;
}

ArgKind KindOf(const MethodArg& arg) {
    // Relies on ArgKind and the MethodArg alternatives being in the same order: a float sits at
    // index 2, which is ArgKind::Float.
    return static_cast<ArgKind>(arg.index());
}

bool TypeRegistry::Invoke(Component& component, std::string_view method, const MethodArg& arg) {
    const ComponentType* type = Instance().Find(typeid(component));
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    if (!info) {
        Log::Error("No method '" + std::string(method) + "' on " + std::string(component.TypeName()));
        return false;
    }
    // Kinds must match exactly, with no conversion: an int passed to a float method is refused
    // here, before std::get in the stored function would throw.
    if (info->arg != KindOf(arg)) {
        Log::Error("Method '" + std::string(method) + "' called with the wrong kind of argument");
        return false;
    }
    info->invoke(component, arg);
    return true;
}

} // namespace gatecrash::platform
