/*
 * Registers a component whose one bound method passes the reflected url to the platform, so the
 * page is chosen in scene data, not in code.
 */
#include "toolkit/OpenURL.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/system/Application.h"

namespace gatecrash {

namespace {
const auto registration =
    platform::ComponentRegistration<OpenURL>("OpenURL").Method("OpenUrl", &OpenURL::OpenUrl);
} // namespace

void OpenURL::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "url", url);
}

void OpenURL::OpenUrl() {
    platform::Application::OpenURL(url);
}

} // namespace gatecrash
