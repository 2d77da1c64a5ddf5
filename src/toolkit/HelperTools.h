#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "toolkit/ChangeImgColors.h"

#include <vector>

namespace gatecrash {

// Content tools of a scene: runs its recolouring entries before the first frame, and lays out children on a
// grid. ExtractIntoPNG and GridObjects are for tools; the game never calls them.
class HelperTools : public platform::Component {
public:
    std::vector<ChangeImgColors> changeImgColors;

    void OnStart() override;
    void Reflect(platform::FieldVisitor& v) override;

    // Throws std::out_of_range for an index outside the list.
    void ExtractIntoPNG(int index);
    // An axis with a non-zero ignore keeps the child's coordinate. y and z advance with every child, not per
    // row.
    static void GridObjects(platform::Transform& parent, const platform::Vector3& grid,
                            const platform::Vector3& space, const platform::Vector3& ignore);
};

} // namespace gatecrash
