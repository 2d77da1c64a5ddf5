/*
 * Computes the points of a widening spiral from the fields and hands them to a spline.
 * CreateSpiral starts from nothing on each call, so it can be run repeatedly, and it is also
 * registered by name.
 */
#include "player/Temp.h"

#include "platform/core/Core.h"
#include "platform/math/Quaternion.h"
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gatecrash {

using platform::Vector3;

namespace {
const auto registration =
    platform::ComponentRegistration<Temp>("Temp").Method("CreateSpiral", &Temp::CreateSpiral);
} // namespace

void Temp::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "numTurns", numTurns);
    Field(v, "pointsPerTurn", pointsPerTurn);
    Field(v, "distanceBetweenTurns", distanceBetweenTurns);
    Field(v, "radius", radius);
    Field(v, "offset", offset);
    Field(v, "space", space);
    Field(v, "rotationOffset", rotationOffset);
    Field(v, "reverse", reverse);
    Field(v, "spline", spline);
    Field(v, "pnts", pnts);
}

void Temp::CreateSpiral() {
    pnts.clear();
    // Guards the division by pointsPerTurn below. On this path `pnts` is already empty while the
    // spline keeps its former points.
    if (pointsPerTurn <= 0) {
        platform::Log::Warning("Temp: pointsPerTurn must be positive");
        return;
    }
    // The extra point completes the last turn: 5 turns of 20 give 101 points, from angle 0 to 10
    // pi. Zero or negative turns leave a single point.
    const int count = std::max(0, numTurns) * pointsPerTurn + 1;
    const platform::Quaternion rotation =
        platform::Quaternion::Euler(rotationOffset) * GetTransform().Rotation();
    std::vector<platform::SplinePoint> points;
    for (int i = 0; i < count; ++i) {
        const float a =
            static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(pointsPerTurn);
        // The radius starts at offset + distanceBetweenTurns, 10 by default, and grows by 2 pi *
        // radius per turn, so point 20 lies about 16.28 out.
        const float r = offset + distanceBetweenTurns + a * radius;
        const Vector3 local(std::cos(a) * r * space.x, std::sin(a) * r * space.y, a * space.z);
        const Vector3 point = rotation * local;
        pnts.push_back(point);
        platform::SplinePoint splinePoint(point);
        splinePoint.normal = Vector3::Up();
        points.push_back(splinePoint);
    }
    // Only the spline's copy is reversed; `pnts` stays in order of rising angle.
    if (reverse) std::reverse(points.begin(), points.end());
    if (spline) spline->SetPoints(std::move(points), platform::SplineSpace::World);
}

} // namespace gatecrash
