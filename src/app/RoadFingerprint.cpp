/*
 * Writes the built road as a single comparable line by walking the manager's direct children in
 * order. Names and positions are normalised first, so that equal roads give equal text.
 */
#include "app/RoadFingerprint.h"

#include "platform/core/Core.h"
#include "platform/data/Instantiate.h"
#include "road/ChunkManager.h"

#include <cmath>
#include <sstream>

namespace gatecrash {

namespace {
// Two decimals hide tiny float differences: 1.004 becomes 1, and -0.004 rounds to negative zero,
// which is replaced by plain 0.
float Rounded(float value) {
    const float rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0 : rounded; // no "-0"
}
} // namespace

std::string RoadFingerprint::Describe(const ChunkManager& road) {
    std::ostringstream line;
    line << "order=" << road.orderIndex << " pieces=";
    const char* separator = "";
    for (const platform::Transform* piece : road.GetTransform().Children()) {
        std::string_view name = piece->GetSceneObject().GetName();
        // Without the clone suffix the name is that of the template.
        if (name.ends_with(platform::CLONE_SUFFIX)) name.remove_suffix(platform::CLONE_SUFFIX.size());
        const platform::Vector3 at = piece->Position();
        line << separator << name << '@' << Rounded(at.x) << ',' << Rounded(at.y) << ',' << Rounded(at.z);
        separator = ";";
    }
    return line.str();
}

} // namespace gatecrash
