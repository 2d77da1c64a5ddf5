#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/spline/SplinePath.h"
#include "platform/spline/TransformStamp.h"

#include <cstdint>
#include <vector>

namespace gatecrash::platform {

// Where a spline's points live: in world space, or relative to the spline object's transform.
enum class SplineSpace { World, Local };

// A spline in the scene. Its points are kept in its own space; queries answer in world space and world units.
// A local-space spline follows its object: moving the object (or a parent) reshapes it on the next query.
class SplineComputer : public Component {
public:
    SplineSpace GetSpace() const { return space; }
    // Keeps the world shape: the points are converted into the new space.
    void SetSpace(SplineSpace newSpace);

    // Each change of the points rebuilds the tables at once; `pointSpace` is the space the caller works in.
    void SetPoints(std::vector<SplinePoint> newPoints, SplineSpace pointSpace = SplineSpace::World);
    std::vector<SplinePoint> GetPoints(SplineSpace pointSpace = SplineSpace::World) const;
    int PointCount() const { return static_cast<int>(points.size()); }
    // Index faults throw std::out_of_range.
    SplinePoint GetPoint(int index, SplineSpace pointSpace = SplineSpace::World) const;
    void SetPoint(int index, const SplinePoint& point, SplineSpace pointSpace = SplineSpace::World);
    // Moves the point and its two handles together.
    void SetPointPosition(int index, const Vector3& position, SplineSpace pointSpace = SplineSpace::World);
    void SetPointTangents(int index, const Vector3& tangent, const Vector3& tangent2,
                          SplineSpace pointSpace = SplineSpace::World);

    SplineSample Evaluate(double percent) const { return Path().Evaluate(percent); }
    double CalculateLength(double from = 0.0, double to = 1.0) const {
        return Path().CalculateLength(from, to);
    }
    double Travel(double from, double distance, SplineDirection direction = SplineDirection::Forward) const {
        return Path().Travel(from, distance, direction);
    }
    SplineSample Project(const Vector3& worldPoint) const { return Path().Project(worldPoint); }

    // The world-space path, rebuilt first if the spline or its object changed.
    const SplinePath& Path() const;
    // Rebuilds now, whether or not anything changed.
    void Rebuild();
    // Grows with every rebuild, so users can tell that the shape changed.
    std::uint64_t Revision() const;

    void Reflect(FieldVisitor& v) override;

private:
    struct SpaceChange;
    SpaceChange Change(SplineSpace from, SplineSpace to) const;
    std::size_t CheckedIndex(int index) const;
    SplinePoint& PointAt(int index);
    void RebuildPath() const;

    std::vector<SplinePoint> points;
    SplineSpace space = SplineSpace::World;
    mutable SplinePath path;
    mutable TransformStamp stamp;
    mutable std::uint64_t revision = 0;
    mutable bool dirty = true;
};

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::SplineSpace, {"World", 0}, {"Local", 1});
