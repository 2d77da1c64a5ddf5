/*
 * Indexes a template's flat object list so that checks can name the place of a problem in the JSON
 * file. The constructor makes one pass that fills the path of each object and the owner of each
 * component; the queries read those tables or scan the records again. The view keeps a reference,
 * so the template must outlive it.
 */
#include "app/TemplateView.h"

#include <algorithm>

namespace gatecrash {

using platform::Template;

TemplateView::TemplateView(const Template& data) : data(data), owners(data.Components().size(), 0) {
    // Running child numbers per object. A root with two children gives /objects/0,
    // /objects/0/children/0 and /objects/0/children/1.
    std::vector<int> childCount(data.Objects().size(), 0);
    int roots = 0;
    for (std::size_t i = 0; i < data.Objects().size(); ++i) {
        const Template::ObjectRecord& object = data.Objects()[i];
        if (object.parent < 0) {
            objectPaths.push_back("/objects/" + std::to_string(roots++));
        } else {
            const auto parent = static_cast<std::size_t>(object.parent);
            // Reads the parent's finished path, which works only because a parent stands before
            // its children in the list.
            objectPaths.push_back(objectPaths[parent] + "/children/" + std::to_string(childCount[parent]++));
        }
        for (int c = 0; c < object.componentCount; ++c)
            owners[static_cast<std::size_t>(object.firstComponent + c)] = i;
    }
}

std::string TemplateView::ComponentPath(std::size_t component) const {
    const Template::ObjectRecord& object = data.Objects()[owners[component]];
    // Turns the template-wide index into one within the object: component 7 of an object whose
    // first component is 5 ends in /components/2.
    return objectPaths[owners[component]] + "/components/" +
           std::to_string(static_cast<int>(component) - object.firstComponent);
}

std::vector<std::size_t> TemplateView::ComponentsOf(std::string_view type) const {
    std::vector<std::size_t> matching;
    for (std::size_t i = 0; i < data.Components().size(); ++i)
        if (data.Components()[i].type && data.Components()[i].type->name == type) matching.push_back(i);
    return matching;
}

std::vector<std::size_t> TemplateView::Children(std::size_t object) const {
    std::vector<std::size_t> children;
    // Children follow their parent in creation order.
    for (std::size_t child = object + 1; child < data.Objects().size(); ++child)
        if (data.Objects()[child].parent == static_cast<int>(object)) children.push_back(child);
    return children;
}

bool TemplateView::HasComponent(std::size_t object, std::string_view type) const {
    const Template::ObjectRecord& record = data.Objects()[object];
    for (int c = 0; c < record.componentCount; ++c) {
        const auto* held = data.Components()[static_cast<std::size_t>(record.firstComponent + c)].type;
        if (held && held->name == type) return true;
    }
    return false;
}

// Searches depth first and ends at an object without children, for which any_of over an empty list
// is false.
bool TemplateView::TreeHasComponent(std::size_t object, std::string_view type) const {
    const std::vector<std::size_t> children = Children(object);
    return HasComponent(object, type) ||
           std::any_of(children.begin(), children.end(),
                       [&](std::size_t child) { return TreeHasComponent(child, type); });
}

} // namespace gatecrash
