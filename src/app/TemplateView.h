#pragma once

#include "platform/data/Template.h"

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash {

// A template as a content check reads it: the JSON path of every object and component as the file writes it,
// the object that holds each component, and which objects carry a component of a type.
class TemplateView {
public:
    explicit TemplateView(const platform::Template& data);

    const platform::Template& Data() const { return data; }
    const std::string& ObjectPath(std::size_t object) const { return objectPaths[object]; }
    std::string ComponentPath(std::size_t component) const;
    std::size_t Owner(std::size_t component) const { return owners[component]; }
    // Indexes of the components of `type`, in creation order.
    std::vector<std::size_t> ComponentsOf(std::string_view type) const;
    std::vector<std::size_t> Children(std::size_t object) const;
    bool HasComponent(std::size_t object, std::string_view type) const;
    // Whether the object or any object below it has a component of `type`.
    bool TreeHasComponent(std::size_t object, std::string_view type) const;

private:
    const platform::Template& data;
    std::vector<std::string> objectPaths;
    std::vector<std::size_t> owners;
};

} // namespace gatecrash
