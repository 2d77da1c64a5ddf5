#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "player/Dimensions.h"

#include <vector>

namespace gatecrash::platform {
class SceneObject;
class Template;
class Transform;
} // namespace gatecrash::platform

namespace gatecrash {

// Placement rules for groups of characters. With a template each member is a new instance created under
// `parent`; with none (null) the k-th member is `parent`'s existing child k, so re-placing reuses the
// children in the order building created them. Positions are world positions; only the spiral follows the
// parent.
class FormationController : public platform::Component {
public:
    static void SquareFormation(const platform::Template* template_, platform::Transform& parent, int count,
                                const platform::Vector3& radius);
    static void CircleFormation(const platform::Template* template_, platform::Transform& parent, int count,
                                const platform::Vector3& radius);
    static void TriangleFormation(const platform::Template* template_, platform::Transform& parent, int count,
                                  const platform::Vector3& radius);
    static void SpiralFormation(const platform::Template* template_, platform::Transform& parent, int count,
                                const platform::Vector3& radius, const platform::Vector3& angle,
                                Dimensions dimensions);
    // A single point sits at (radius.x, 0, 0).
    static std::vector<platform::SceneObject*> HalfCircleFormation(const platform::Template* template_,
                                                                   platform::Transform& parent,
                                                                   int numberOfPoints,
                                                                   const platform::Vector3& radius);
    static void SphereFormation(const platform::Template* template_, platform::Transform& parent,
                                int numberOfPoints, const platform::Vector3& radius, int numberOfMeridians);

    static void UpdateSquareFormation(platform::Transform& parent, int count,
                                      const platform::Vector3& radius);
    static void UpdateCircleFormation(platform::Transform& parent, int count,
                                      const platform::Vector3& radius);
    static void UpdateTriangleFormation(platform::Transform& parent, int count,
                                        const platform::Vector3& radius);
    static void UpdateSpiralFormation(platform::Transform& parent, int count, const platform::Vector3& radius,
                                      const platform::Vector3& angle, Dimensions dimensions);
    static std::vector<platform::SceneObject*> UpdateHalfCircleFormation(platform::Transform& parent,
                                                                         int numberOfPoints,
                                                                         const platform::Vector3& radius);
    static void UpdateSphereFormation(platform::Transform& parent, int numberOfPoints,
                                      const platform::Vector3& radius, int numberOfMeridians);
};

} // namespace gatecrash
