#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMeshData.h"
#include "platform/spline/TransformStamp.h"

#include <cstdint>

namespace gatecrash::platform {

enum class SplineMeshShape { Tube, Ribbon };

// A mesh extruded along a spline over the clip range [clipFrom, clipTo]: a tube of `radius` with `sides`
// faces, or a flat ribbon of `width` lying in the spline's normal plane; both scaled by the points' sizes.
// The arrays are regenerated on demand whenever the spline, the settings, the clip range or the object moved.
class SplineMesh : public Component {
public:
    // Empty: the spline on this object.
    Ref<SplineComputer> spline;
    SplineMeshShape shape = SplineMeshShape::Tube;
    float radius = 0.5f;
    int sides = 8;
    float width = 1.0f;
    // Rings per length unit (at least two rings in all).
    float resolution = 4.0f;

    // Clamped to [0, 1]; a range with to <= from gives an empty mesh.
    void SetClipRange(double from, double to);
    double ClipFrom() const { return clipFrom; }
    double ClipTo() const { return clipTo; }
    // Length of spline covered by the part [from, to] of the clip range (0 and 1 mean its ends).
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    SplineComputer* GetSpline() const;
    const SplineMeshData& GetMesh();

    void Reflect(FieldVisitor& v) override;

private:
    struct Settings {
        const SplineComputer* spline = nullptr;
        std::uint64_t revision = 0;
        SplineMeshShape shape = SplineMeshShape::Tube;
        float radius = 0, width = 0, resolution = 0;
        int sides = 0;
        double clipFrom = 0, clipTo = 0;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    double ClipPercent(double t) const;
    void Build(const SplineComputer& source);
    void AddRing(const SplineSample& sample, float along, const Matrix4x4& toLocal,
                 const Quaternion& rotation);
    void AddQuads(std::uint32_t rings);
    std::uint32_t Columns() const;

    double clipFrom = 0.0;
    double clipTo = 1.0;
    SplineMeshData mesh;
    Settings built;
    TransformStamp stamp;
};

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::SplineMeshShape, {"Tube", 0}, {"Ribbon", 1});
