/*
 * Splits text into lines and looks one up, clears a transform's children and pushes rigid bodies.
 * Looking up a line in raw text splits it first, then follows the same index rules as a ready
 * list.
 */
#include "toolkit/MyToolsExtensions.h"

#include "platform/core/Core.h"
#include "platform/physics/RigidBody.h"

namespace gatecrash {

std::vector<std::string> MyToolsExtensions::ToLines(const std::string& text) {
    // Starting with one empty line keeps back() valid and makes empty text yield one empty line.
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

std::string MyToolsExtensions::GetLine(const std::string& text, int lineNo) {
    return GetLine(ToLines(text), lineNo);
}

std::string MyToolsExtensions::GetLine(const std::vector<std::string>& lines, int lineNo) {
    // Must come before the cast, which would turn -1 into a huge index and return the last line.
    if (lineNo < 0) throw std::out_of_range("GetLine: negative line number " + std::to_string(lineNo));
    if (lines.empty()) throw std::out_of_range("GetLine: no lines");
    const auto index = static_cast<std::size_t>(lineNo);
    return index < lines.size() ? lines[index] : lines.back();
}

void MyToolsExtensions::DeleteChildren(platform::Transform& t) {
    const std::vector<platform::Transform*> children = t.Children();
    for (platform::Transform* child : children)
        platform::Destroy(child->GetSceneObject());
}

void MyToolsExtensions::AddVelocity(platform::RigidBody& rigidbody, const platform::Vector3& velocity,
                                    platform::ForceMode mode) {
    // A velocity of (0, 2, 0) on a mass of 3 gives (0, 300, 0).
    rigidbody.AddForce(velocity * 50.0f * rigidbody.Mass(), mode);
}

} // namespace gatecrash
