/*
 * Keeps a spline's control points in the spline's own space and a world-space SplinePath built
 * from them. The setters convert incoming values into the stored space and rebuild at once, while
 * queries go through Path(), which first rebuilds a path that has gone stale. A world-space spline
 * goes stale only through the dirty flag, a local-space one also when the stamp finds its object's
 * transform changed. The path, stamp, revision and flag are mutable so that const queries can do
 * this refresh.
 */
#include "platform/spline/SplineComputer.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace gatecrash::platform {

namespace {
const auto registration =
    ComponentRegistration<SplineComputer>("SplineComputer").Method("Rebuild", &SplineComputer::Rebuild);
} // namespace

// Converts points between world space and the object's local space.
struct SplineComputer::SpaceChange {
    Matrix4x4 matrix = Matrix4x4::Identity();
    Quaternion rotation = Quaternion::Identity();
    bool identity = true;

    // Within one space the value is passed through untouched, so no rounding creeps in from a
    // matrix.
    SplinePoint Apply(const SplinePoint& point) const {
        return identity ? point : point.Transformed(matrix, rotation);
    }
    Vector3 Apply(const Vector3& position) const {
        return identity ? position : matrix.MultiplyPoint3x4(position);
    }
};

SplineComputer::SpaceChange SplineComputer::Change(SplineSpace from, SplineSpace to) const {
    if (from == to) return {};
    const Transform& transform = GetTransform();
    const Matrix4x4 toWorld =
        Matrix4x4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
    // The two spaces differ here, so one of them is the world and testing `to` alone settles the
    // direction.
    if (to == SplineSpace::World) return {toWorld, transform.Rotation(), false};
    return {toWorld.Inverse(), Quaternion::Inverse(transform.Rotation()), false};
}

void SplineComputer::SetSpace(SplineSpace newSpace) {
    if (newSpace == space) return;
    // Must come before `space` changes, because GetPoints reads the stored points as lying in the
    // old space.
    points = GetPoints(newSpace);
    space = newSpace;
    Rebuild();
}

void SplineComputer::SetPoints(std::vector<SplinePoint> newPoints, SplineSpace pointSpace) {
    const SpaceChange change = Change(pointSpace, space);
    for (SplinePoint& point : newPoints)
        point = change.Apply(point);
    points = std::move(newPoints);
    Rebuild();
}

std::vector<SplinePoint> SplineComputer::GetPoints(SplineSpace pointSpace) const {
    const SpaceChange change = Change(space, pointSpace);
    std::vector<SplinePoint> result;
    result.reserve(points.size());
    for (const SplinePoint& point : points)
        result.push_back(change.Apply(point));
    return result;
}

std::size_t SplineComputer::CheckedIndex(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= PointCount())
        throw std::out_of_range("Spline point " + std::to_string(index) + " out of range (" +
                                std::to_string(PointCount()) + " points)");
    return static_cast<std::size_t>(index);
}

SplinePoint& SplineComputer::PointAt(int index) {
    return points[CheckedIndex(index)];
}

SplinePoint SplineComputer::GetPoint(int index, SplineSpace pointSpace) const {
    return Change(space, pointSpace).Apply(points[CheckedIndex(index)]);
}

void SplineComputer::SetPoint(int index, const SplinePoint& point, SplineSpace pointSpace) {
    PointAt(index) = Change(pointSpace, space).Apply(point);
    Rebuild();
}

void SplineComputer::SetPointPosition(int index, const Vector3& position, SplineSpace pointSpace) {
    SplinePoint& point = PointAt(index);
    // The shift is taken in the stored space, before the position is overwritten. With the point
    // at x = 2 and a handle at x = 3, moving the point to 5 shifts both by 3 and the handle lands
    // on 6.
    const Vector3 shift = Change(pointSpace, space).Apply(position) - point.position;
    point.position += shift;
    point.tangent += shift;
    point.tangent2 += shift;
    Rebuild();
}

void SplineComputer::SetPointTangents(int index, const Vector3& tangent, const Vector3& tangent2,
                                      SplineSpace pointSpace) {
    SplinePoint& point = PointAt(index);
    const SpaceChange change = Change(pointSpace, space);
    point.tangent = change.Apply(tangent);
    point.tangent2 = change.Apply(tangent2);
    Rebuild();
}

const SplinePath& SplineComputer::Path() const {
    const bool moved = space == SplineSpace::Local && stamp.Refresh(GetTransform());
    if (dirty || moved) RebuildPath();
    return path;
}

void SplineComputer::Rebuild() {
    // Brings the stamp up to date so that the next Path() does not rebuild again for a move this
    // rebuild already covers.
    if (space == SplineSpace::Local) stamp.Refresh(GetTransform());
    RebuildPath();
}

void SplineComputer::RebuildPath() const {
    path.SetPoints(GetPoints(SplineSpace::World));
    dirty = false;
    ++revision;
}

std::uint64_t SplineComputer::Revision() const {
    // Path() runs first so that a pending change is already counted in the number returned.
    Path();
    return revision;
}

void SplineComputer::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "points", points);
    Field(v, "space", space);
    // The visitor may have written new values into the fields, so the tables can no longer be
    // relied on.
    dirty = true;
}

} // namespace gatecrash::platform
