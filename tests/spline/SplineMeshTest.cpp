/*
 * Checks the tube and ribbon meshes generated along a quarter-circle spline: their distance from
 * the curve, their triangle order, the clipped range and when they are rebuilt. The mesh component
 * sits on the spline's own object, and settings are changed on it directly before GetMesh is
 * called, which brings the data up to date.
 */
#include "spline/SplineFixture.h"

#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMesh.h"

using namespace gatecrash::platform;
using namespace gatecrash::platform::splinetest;

namespace {

class SplineMeshTest : public gatecrash::testing::SplineFixture {
protected:
    // The base class creates the spline first, so its object is there to take the mesh component.
    SplineMeshTest() : SplineFixture(QuarterCircle(4)) {
        mesh = &spline.GetSceneObject().AddComponent<SplineMesh>();
    }

    // Every triangle faces the way its vertices' normals do (clockwise seen from that side).
    static void ExpectOutwardWinding(const SplineMeshData& data) {
        for (std::size_t i = 0; i < data.indices.size(); i += 3) {
            const Vector3& a = data.vertices[data.indices[i]];
            const Vector3& b = data.vertices[data.indices[i + 1]];
            const Vector3& c = data.vertices[data.indices[i + 2]];
            const Vector3 facing = Vector3::Cross(b - a, c - a);
            // Only the first vertex's normal is compared; a positive dot product means that the
            // triangle faces the same way.
            EXPECT_GT(Vector3::Dot(facing, data.normals[data.indices[i]]), 0.0f) << "triangle " << i / 3;
        }
    }

    SplineMesh* mesh = nullptr;
};

TEST_F(SplineMeshTest, TubeSurroundsTheSplineAtItsRadius) {
    mesh->radius = 0.25f;
    mesh->sides = 6;
    const SplineMeshData& data = mesh->GetMesh();
    // Six sides need seven vertices per ring, one more than there are sides.
    const std::size_t columns = 7;
    ASSERT_EQ(data.vertices.size() % columns, 0u);
    const std::size_t rings = data.vertices.size() / columns;
    EXPECT_GE(rings, std::size_t(mesh->resolution * spline.CalculateLength()));
    // Each gap between two rings has six quads of two triangles, which makes 36 indices.
    EXPECT_EQ(data.indices.size(), (rings - 1) * (columns - 1) * 6);
    for (const Vector3& vertex : data.vertices)
        EXPECT_NEAR(Vector3::Distance(vertex, spline.Project(vertex).position), 0.25f, 2e-3f);
    ExpectOutwardWinding(data);
}

TEST_F(SplineMeshTest, RibbonLiesFlatAcrossTheSpline) {
    mesh->shape = SplineMeshShape::Ribbon;
    mesh->width = 2.0f;
    const SplineMeshData& data = mesh->GetMesh();
    ASSERT_EQ(data.vertices.size() % 2, 0u);
    // Vertices come in pairs, one on each edge of the ribbon, so a pair lies one width apart.
    for (std::size_t i = 0; i < data.vertices.size(); i += 2) {
        EXPECT_NEAR(Vector3::Distance(data.vertices[i], data.vertices[i + 1]), 2.0f, 1e-4f);
        EXPECT_NEAR(data.vertices[i].y, 0.0f, 1e-5f);
        EXPECT_TRUE(VectorNear(Vector3::Up(), data.normals[i], 1e-5f));
    }
    ExpectOutwardWinding(data);
}

TEST_F(SplineMeshTest, ClipRangeLimitsTheMeshAndItsLength) {
    const double whole = spline.CalculateLength();
    EXPECT_NEAR(mesh->CalculateLength(), whole, 1e-9);
    mesh->SetClipRange(0.5, 1.0);
    EXPECT_NEAR(mesh->CalculateLength(), whole / 2, 1e-6);
    // The arguments are relative to the clip range: 0 to 0.5 of it is 0.5 to 0.75 of the spline, a
    // quarter of the length.
    EXPECT_NEAR(mesh->CalculateLength(0.0, 0.5), whole / 4, 1e-6);
    const SplineMeshData& data = mesh->GetMesh();
    const double start = spline.Project(data.vertices.front()).percent;
    EXPECT_NEAR(start, 0.5, 1e-3);

    // An empty range gives an empty mesh and zero length, not an error.
    mesh->SetClipRange(0.8, 0.8);
    EXPECT_TRUE(mesh->GetMesh().vertices.empty());
    EXPECT_EQ(mesh->CalculateLength(), 0.0);
}

TEST_F(SplineMeshTest, RegeneratesOnlyWhenSomethingChanged) {
    // Kept as a copy, so that later calls to GetMesh cannot change what is compared.
    const std::vector<Vector3> first = mesh->GetMesh().vertices;
    EXPECT_EQ(mesh->GetMesh().vertices, first);

    mesh->SetClipRange(0.1, 1.0);
    const std::vector<Vector3> clipped = mesh->GetMesh().vertices;
    EXPECT_NE(clipped, first);

    spline.SetPoints(QuarterCircle(6));
    EXPECT_NE(mesh->GetMesh().vertices, clipped) << "reshaped spline";

    // Vertices are local to the mesh object: moving it with a world-space spline changes them.
    const std::vector<Vector3> before = mesh->GetMesh().vertices;
    mesh->GetTransform().SetPosition({0, 3, 0});
    // The spline stays where it is while the object rises by 3, so the local vertices sink by 3.
    EXPECT_TRUE(VectorNear(before.front() - Vector3(0, 3, 0), mesh->GetMesh().vertices.front(), 1e-4f));
}

} // namespace
