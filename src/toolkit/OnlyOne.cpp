#include "toolkit/OnlyOne.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

#include <typeinfo>

namespace gatecrash {

namespace {
const auto registration =
    platform::ComponentRegistration<OnlyOne>("OnlyOne").Method("Check", &OnlyOne::Check);
} // namespace

void OnlyOne::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "_object", _object);
    platform::Field(v, "dontDestroyOnLoad", dontDestroyOnLoad);
}

void OnlyOne::Check() {
    if (removing) return;
    if (_object && CountKept() > 1) {
        removing = true;
        GetScene().Destroy(GetSceneObject());
        return;
    }
    if (dontDestroyOnLoad) GetSceneObject().MarkSurvivesLoad();
}

int OnlyOne::CountKept() const {
    const std::type_info& type = typeid(*_object.Get());
    int kept = 0;
    for (const platform::Component* component : GetScene().FindObjectsOfType<platform::Component>())
        if (typeid(*component) == type && !IsBeingRemoved(*component)) ++kept;
    return kept;
}

// Destruction is deferred to the end of the frame, so copies created together would otherwise all see each
// other and all remove themselves.
bool OnlyOne::IsBeingRemoved(const platform::Component& component) {
    const OnlyOne* keeper = component.GetSceneObject().GetComponentInParent<OnlyOne>();
    return keeper && keeper->removing;
}

} // namespace gatecrash
