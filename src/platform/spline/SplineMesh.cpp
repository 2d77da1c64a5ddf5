/*
 * Sweeps a cross-section along the clipped part of a spline and caches the resulting arrays.
 * GetMesh() compares the current settings and spline revision with those last built, checks the
 * object's transform, and regenerates everything on a difference. Build spaces rings evenly in arc
 * length, AddRing appends one row of vertices for each, and AddQuads links neighbouring rows by
 * index, which works only while both use the same Columns(). Vertices are stored in the object's
 * local space, so moving the object also calls for new ones.
 */
#include "platform/spline/SplineMesh.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/spline/PercentField.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gatecrash::platform {

namespace {
const auto registration = ComponentRegistration<SplineMesh>("SplineMesh");

constexpr int MIN_SIDES = 3;
} // namespace

void SplineMesh::SetClipRange(double from, double to) {
    clipFrom = SplinePath::ClampPercent(from);
    clipTo = SplinePath::ClampPercent(to);
}

double SplineMesh::ClipPercent(double t) const {
    // Maps a fraction of the clip range to a percent of the spline: with a clip of 0.2 to 0.6, 0.5
    // becomes 0.4.
    return clipFrom + (clipTo - clipFrom) * SplinePath::ClampPercent(t);
}

double SplineMesh::CalculateLength(double from, double to) const {
    const SplineComputer* source = GetSpline();
    if (!source || clipTo <= clipFrom) return 0.0;
    return source->CalculateLength(ClipPercent(from), ClipPercent(to));
}

SplineComputer* SplineMesh::GetSpline() const {
    return spline ? spline.Get() : GetComponent<SplineComputer>();
}

SplineMesh::Settings SplineMesh::Current() const {
    const SplineComputer* source = GetSpline();
    // Asking for the revision also makes the spline refresh a stale path, so its changes show up
    // in this comparison.
    return {source, source ? source->Revision() : 0, shape, radius, width, resolution, sides, clipFrom,
            clipTo};
}

const SplineMeshData& SplineMesh::GetMesh() {
    const Settings now = Current();
    // Runs before the test rather than inside it, so the stamp is refreshed even when the settings
    // alone force a rebuild.
    const bool moved = stamp.Refresh(GetTransform());
    if (!moved && now == built) return mesh;
    built = now;
    mesh.Clear();
    if (now.spline && clipTo > clipFrom) Build(*now.spline);
    static std::atomic<std::uint64_t> lastRevision{0};
    mesh.revision = ++lastRevision;
    return mesh;
}

std::uint32_t SplineMesh::Columns() const {
    // A tube has one column more than sides: the first and last share a position but carry texture
    // coordinates 0 and 1, which closes the seam. Eight sides make nine columns.
    return shape == SplineMeshShape::Tube ? static_cast<std::uint32_t>(std::max(sides, MIN_SIDES)) + 1 : 2;
}

void SplineMesh::Build(const SplineComputer& source) {
    const SplinePath& path = source.Path();
    const double covered = path.CalculateLength(clipFrom, clipTo);
    // A covered length of 10 at resolution 4 gives 41 rings, 0.25 apart. The minimum of two keeps
    // the division by rings - 1 valid.
    const auto rings =
        static_cast<std::uint32_t>(std::max(2.0, std::ceil(covered * std::max(resolution, 0.0f)) + 1));
    const Transform& transform = GetTransform();
    const Matrix4x4 toLocal =
        Matrix4x4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale()).Inverse();
    const Quaternion rotation = Quaternion::Inverse(transform.Rotation());
    for (std::uint32_t r = 0; r < rings; ++r) {
        const double fraction = double(r) / double(rings - 1);
        AddRing(path.Evaluate(ClipPercent(fraction)), static_cast<float>(covered * fraction), toLocal,
                rotation);
    }
    AddQuads(rings);
}

void SplineMesh::AddRing(const SplineSample& sample, float along, const Matrix4x4& toLocal,
                         const Quaternion& rotation) {
    const Vector3 right = sample.Right();
    const std::uint32_t columns = Columns();
    for (std::uint32_t k = 0; k < columns; ++k) {
        const float across = float(k) / float(columns - 1);
        Vector3 offset;
        Vector3 normal = sample.up;
        if (shape == SplineMeshShape::Tube) {
            const float angle = across * 2.0f * Mathf::PI;
            normal = right * std::cos(angle) + sample.up * std::sin(angle);
            offset = normal * (radius * sample.size);
        } else {
            offset = right * (width * sample.size * (0.5f - across));
        }
        mesh.vertices.push_back(toLocal.MultiplyPoint3x4(sample.position + offset));
        mesh.normals.push_back(rotation * normal);
        // The second coordinate is the distance from the clip start in length units, so a texture
        // keeps its scale however long the range is.
        mesh.uvs.push_back({across, along});
        mesh.colors.push_back(sample.color);
    }
}

void SplineMesh::AddQuads(std::uint32_t rings) {
    const std::uint32_t columns = Columns();
    for (std::uint32_t r = 0; r + 1 < rings; ++r)
        for (std::uint32_t k = 0; k + 1 < columns; ++k) {
            // `a` and `c` are the same column in neighbouring rings. With nine columns, ring 1 and
            // column 2 give 11 and 20, hence the triangles 11, 12, 20 and 12, 21, 20.
            const std::uint32_t a = r * columns + k;
            const std::uint32_t c = a + columns;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, c, a + 1, c + 1, c});
        }
}

void SplineMesh::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "spline", spline);
    Field(v, "shape", shape);
    Field(v, "radius", radius);
    Field(v, "sides", sides);
    Field(v, "width", width);
    Field(v, "resolution", resolution);
    PercentField(v, "clipFrom", clipFrom);
    PercentField(v, "clipTo", clipTo);
}

} // namespace gatecrash::platform
