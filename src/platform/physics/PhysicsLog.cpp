/*
 * Checks values offered to physics settings and logs those turned away. The range checks run a
 * looser check first and go on only when it passes, so a bad value is logged once, under the first
 * rule it breaks. The checks hand their wording to Refuse, which puts the line together and passes
 * it to LogRefused.
 */
#include "platform/physics/PhysicsLog.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"

#include <string>

namespace gatecrash::platform {
namespace {
// Logs the value as refused by the rule and answers false.
template <class T>
bool Refuse(const Component& component, std::string_view name, const T& value, std::string_view rule) {
    LogRefused(component, std::string(name) + " " + Format(value) + " " + std::string(rule));
    return false;
}
template <class T>
bool Accepts(const Component& component, bool accepted, std::string_view name, const T& value,
             std::string_view rule) {
    // An accepted value skips Refuse, so its text is not formatted.
    return accepted || Refuse(component, name, value, rule);
}
std::string BeyondRule(float limit) {
    return "is beyond ±" + Format(limit);
}
std::string ExtentRule() {
    return "is beyond " + Format(PhysicsLimits::MAX_EXTENT);
}
} // namespace

void LogRefused(const Component& component, std::string_view what) {
    Log::Error(std::string(component.TypeName()) + " on '" + component.GetSceneObject().GetName() +
               "': " + std::string(what) + "; the previous value is kept");
}

int LayerOf(const Component& component) {
    const int layer = component.GetSceneObject().GetLayer();
    if (LayerMatrix::ValidLayer(layer) != layer)
        Log::Error("Physics: layer " + std::to_string(layer) + " of '" +
                   component.GetSceneObject().GetName() + "' is outside 0..31; it collides as layer 0");
    // Layer 40, say, fails the round trip through ValidLayer, is logged, and comes back as 0.
    return LayerMatrix::ValidLayer(layer);
}

bool AcceptsFinite(const Component& component, std::string_view name, const Vector3& value) {
    return Accepts(component, IsFinite(value), name, value, "is not finite");
}

bool AcceptsLength(const Component& component, std::string_view name, float value) {
    return Accepts(component, IsLength(value), name, value, "must be finite and not negative");
}

bool AcceptsLength(const Component& component, std::string_view name, const Vector3& value) {
    return Accepts(component, IsLength(value), name, value, "must be finite and not negative");
}

bool AcceptsWithin(const Component& component, std::string_view name, const Vector3& value, float limit) {
    // With a limit of 100, (0, -150, 0) is finite but fails on y, while a NaN coordinate stops at
    // the first check.
    return AcceptsFinite(component, name, value) &&
           (PhysicsLimits::Within(value, limit) || Refuse(component, name, value, BeyondRule(limit)));
}

bool AcceptsExtent(const Component& component, std::string_view name, float value) {
    // AcceptsLength has ruled out NaN, infinity and negative values, so one comparison with the
    // upper bound is enough.
    return AcceptsLength(component, name, value) &&
           (value <= PhysicsLimits::MAX_EXTENT || Refuse(component, name, value, ExtentRule()));
}

bool AcceptsExtent(const Component& component, std::string_view name, const Vector3& value) {
    return AcceptsLength(component, name, value) &&
           (PhysicsLimits::Within(value, PhysicsLimits::MAX_EXTENT) ||
            Refuse(component, name, value, ExtentRule()));
}

// Only builds the text; logging it is left to the caller.
std::string NotPlaceable(const Vector3& position) {
    return "position " + Format(position) + " is not finite or beyond ±" +
           Format(PhysicsLimits::MAX_POSITION);
}

} // namespace gatecrash::platform
