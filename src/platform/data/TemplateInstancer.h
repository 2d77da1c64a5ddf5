#pragma once

#include <vector>

namespace gatecrash::platform {

class Scene;
class SceneObject;
class Template;
class Transform;

// Creates a template's objects in a scene. Call it inside a creation batch, so that every field and reference
// is set before the first creation hook runs.
class TemplateInstancer {
public:
    // The new roots, under `parent` with their local placement from the template. If anything throws, what
    // was created is destroyed again before the error goes on.
    static std::vector<SceneObject*> Create(const Template& data, Scene& scene, Transform* parent);
};

} // namespace gatecrash::platform
