/*
 * Computes the positions of group members and hands them one by one to a FormationMembers, which
 * either creates each member or picks the parent's next child. The Update functions call the
 * matching builder with a null template, so building and re-placing share the same arithmetic and
 * the same order. That order is what ties a child to its position: changing a loop's order moves
 * existing children to other places. The functions keep no state between calls.
 */
#include "player/FormationController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "player/FormationMembers.h"

#include <cmath>

namespace gatecrash {

using platform::SceneObject;
using platform::Template;
using platform::Transform;
using platform::Vector3;

namespace {

const auto registration = platform::ComponentRegistration<FormationController>("FormationController");

// 2π as the formations have always stepped it (just under the exact value).
constexpr float TWO_PI_STEP = 6.28318f;

// A spiral axis's wave for member i; a period of 0 switches the wave off (1).
float Wave(float period, int i, float (*wave)(float)) {
    // The period is the number of members in one full turn: with period 8, member 2 is a quarter
    // turn in, so sine gives about 1. Testing for 0 first also avoids the division by zero.
    return period == 0 ? 1.0f : wave(TWO_PI_STEP / period * static_cast<float>(i));
}

// The result is one member's step in z, which SpiralFormation adds up. XZ therefore climbs evenly,
// while _3D follows the wave and _2D stays flat.
float Climb(Dimensions dimensions, float radiusZ, float sz) {
    switch (dimensions) {
    case Dimensions::_3D:
        return radiusZ * sz;
    case Dimensions::XZ:
        return radiusZ;
    case Dimensions::_2D:
        break;
    }
    return 0;
}

std::vector<SceneObject*> HalfCircle(FormationMembers& members, int numberOfPoints, const Vector3& radius) {
    std::vector<SceneObject*> placed;
    // Both ends of the arc are included, so 5 points are 4 steps of 45 degrees. A single point has
    // no step, and the test avoids dividing by zero. Zero or fewer points skip the loop and give
    // an empty list.
    const float step = numberOfPoints > 1 ? platform::Mathf::PI / static_cast<float>(numberOfPoints - 1) : 0;
    for (int i = 0; i < numberOfPoints; ++i) {
        const float theta = static_cast<float>(i) * step;
        // Members that could not be placed are left out, so the list holds no nulls.
        if (SceneObject* member = members.Place({radius.x * std::cos(theta), radius.y * std::sin(theta), 0}))
            placed.push_back(member);
    }
    return placed;
}

// The meridian's points after the first, turned about the X axis by phi.
void Meridian(FormationMembers& members, const std::vector<SceneObject*>& meridian, float phi) {
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    // The first point lies on the X axis, where a turn about X would not move it, so all meridians
    // share it. Starting at 1 also makes an empty meridian harmless.
    for (std::size_t p = 1; p < meridian.size(); ++p) {
        const Vector3 h = meridian[p]->GetTransform().Position();
        members.Place({h.x, h.y * c - h.z * s, h.z * c + h.y * s});
    }
}

} // namespace

void FormationController::SquareFormation(const Template* template_, Transform& parent, int count,
                                          const Vector3& radius) {
    if (count <= 0) return;
    FormationMembers members(template_, parent);
    // The root is rounded down to give the number of columns, and left-over members start further
    // rows: 10 members make 3 columns, with member 9 alone in row 3. A count of at least 1 keeps n
    // from being 0 in the modulo below.
    const int n = static_cast<int>(std::sqrt(static_cast<double>(count)));
    for (int i = 0; i < count; ++i)
        members.Place({radius.x * static_cast<float>(i % n), radius.y * static_cast<float>(i / n), 0});
}

void FormationController::CircleFormation(const Template* template_, Transform& parent, int count,
                                          const Vector3& radius) {
    if (count <= 0) return;
    FormationMembers members(template_, parent);
    const float s = TWO_PI_STEP / static_cast<float>(count);
    float x = 0;
    float y = 0;
    for (int i = 0; i < count; ++i) {
        // The members walk round the outline: radius scales the step from one to the next, not the
        // distance from a centre. With 4 members and radius (1, 1) they land at about (1, 0), (1,
        // 1), (0, 1) and (0, 0).
        x += radius.x * std::cos(s * static_cast<float>(i));
        y += radius.y * std::sin(s * static_cast<float>(i));
        members.Place({x, y, 0});
    }
}

void FormationController::TriangleFormation(const Template* template_, Transform& parent, int count,
                                            const Vector3& radius) {
    if (count <= 0) return;
    FormationMembers members(template_, parent);
    for (int k = 1; k <= count; ++k) {
        const float row = static_cast<float>(k - 1);
        // Here count is the number of rows, and row k holds k members, so 3 rows take 6. Each row
        // shifts left by half a step and stays centred on x = radius.x - 1: with radius.x 2, row 2
        // stands at 0 and 2.
        for (int j = 1; j <= k; ++j)
            members.Place({static_cast<float>(j) * radius.x - 0.5f * row * radius.x - 1, -row * radius.y, 0});
    }
}

void FormationController::SpiralFormation(const Template* template_, Transform& parent, int count,
                                          const Vector3& radius, const Vector3& angle,
                                          Dimensions dimensions) {
    if (count <= 0) return;
    FormationMembers members(template_, parent);
    Vector3 sum;
    for (int i = 0; i < count; ++i) {
        // The steps add up from member to member, so the first one is already a step away from the
        // parent: radius.x in x and, with a non-zero angle.y, nothing in y.
        sum.x += radius.x * Wave(angle.x, i, std::cos);
        sum.y += radius.y * Wave(angle.y, i, std::sin);
        sum.z += Climb(dimensions, radius.z, Wave(angle.z, i, std::sin));
        members.Place(parent.Position() + sum);
    }
}

std::vector<SceneObject*> FormationController::HalfCircleFormation(const Template* template_,
                                                                   Transform& parent, int numberOfPoints,
                                                                   const Vector3& radius) {
    FormationMembers members(template_, parent);
    return HalfCircle(members, numberOfPoints, radius);
}

void FormationController::SphereFormation(const Template* template_, Transform& parent, int numberOfPoints,
                                          const Vector3& radius, int numberOfMeridians) {
    // One FormationMembers serves every meridian, so its child counter runs on from one to the
    // next. With 5 points and 4 meridians the sphere takes 5 + 3 * 4 = 17 members.
    FormationMembers members(template_, parent);
    const std::vector<SceneObject*> first = HalfCircle(members, numberOfPoints, radius);
    // Meridian 0 is the half circle placed above; with 4 meridians the others are turned by 90,
    // 180 and 270 degrees.
    for (int m = 1; m < numberOfMeridians; ++m)
        Meridian(members, first,
                 static_cast<float>(m) / static_cast<float>(numberOfMeridians) * 2 * platform::Mathf::PI);
}

void FormationController::UpdateSquareFormation(Transform& parent, int count, const Vector3& radius) {
    SquareFormation(nullptr, parent, count, radius);
}

void FormationController::UpdateCircleFormation(Transform& parent, int count, const Vector3& radius) {
    CircleFormation(nullptr, parent, count, radius);
}

void FormationController::UpdateTriangleFormation(Transform& parent, int count, const Vector3& radius) {
    TriangleFormation(nullptr, parent, count, radius);
}

void FormationController::UpdateSpiralFormation(Transform& parent, int count, const Vector3& radius,
                                                const Vector3& angle, Dimensions dimensions) {
    SpiralFormation(nullptr, parent, count, radius, angle, dimensions);
}

std::vector<SceneObject*>
FormationController::UpdateHalfCircleFormation(Transform& parent, int numberOfPoints, const Vector3& radius) {
    return HalfCircleFormation(nullptr, parent, numberOfPoints, radius);
}

void FormationController::UpdateSphereFormation(Transform& parent, int numberOfPoints, const Vector3& radius,
                                                int numberOfMeridians) {
    SphereFormation(nullptr, parent, numberOfPoints, radius, numberOfMeridians);
}

} // namespace gatecrash
