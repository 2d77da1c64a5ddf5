#pragma once

#include <string>
#include <string_view>

namespace gatecrash::platform {

class Component;
struct Vector3;

// The error line for a setting that was refused: "<Type> on '<object>': <what>; the previous value is kept".
void LogRefused(const Component& component, std::string_view what);
// The layer of the component's object for the pair filter; a layer outside 0..31 is logged and read as 0.
int LayerOf(const Component& component);

// True when the value may be set; otherwise logs it as refused ("<name> <value> is not finite", or "<name>
// <value> must be finite and not negative") and answers false.
bool AcceptsFinite(const Component& component, std::string_view name, const Vector3& value);
bool AcceptsLength(const Component& component, std::string_view name, float value);
bool AcceptsLength(const Component& component, std::string_view name, const Vector3& value);
// As AcceptsFinite, and every coordinate within ±limit ("<name> <value> is beyond ±<limit>").
bool AcceptsWithin(const Component& component, std::string_view name, const Vector3& value, float limit);
// As AcceptsLength, and at most the largest extent of a shape ("<name> <value> is beyond <limit>").
bool AcceptsExtent(const Component& component, std::string_view name, float value);
bool AcceptsExtent(const Component& component, std::string_view name, const Vector3& value);
// What a refused placement says: "position <value> is not finite or beyond ±<largest position>".
std::string NotPlaceable(const Vector3& position);

} // namespace gatecrash::platform
