#pragma once

#include "platform/data/Template.h"

#include <span>
#include <string>

namespace gatecrash::platform {

class SceneObject;

// Records live scene objects (with their children) as a template: for copies and for saving.
class TemplateCapture {
public:
    static Template Capture(std::span<SceneObject* const> roots, std::string source);
};

} // namespace gatecrash::platform
