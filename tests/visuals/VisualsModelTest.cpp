/*
 * Checks the data behind rendered objects: material instancing, the built-in primitive meshes and
 * the bounds of renderers. A renderer can share a material or own a private copy, and the first
 * test follows one renderer through both states while a second stays on the shared material. The
 * mesh tests derive facing and size from vertices, triangles and normals, so they do not depend on
 * drawing anything.
 */
#include "platform/visuals/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace gatecrash::platform;

namespace {

class VisualsModelTest : public gatecrash::testing::EngineFixture {};

void ExpectBounds(const Bounds& actual, const Bounds& expected) {
    EXPECT_TRUE(ApproximatelyEqual(actual.center, expected.center, 1e-4f));
    EXPECT_TRUE(ApproximatelyEqual(actual.Size(), expected.Size(), 1e-4f));
}

TEST_F(VisualsModelTest, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    shared->name = "Road";
    shared->color = Color::Red();
    auto& first = Create("a").AddComponent<MeshRenderer>();
    auto& second = Create("b").AddComponent<MeshRenderer>();
    first.sharedMaterial = second.sharedMaterial = shared;

    // The first call makes the copy and puts it in sharedMaterial; the second returns the same
    // copy. Edits to it therefore reach neither the shared material nor the second renderer.
    const std::shared_ptr<Material> own = first.material();
    EXPECT_EQ(first.material(), own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(first.sharedMaterial, own);
    EXPECT_EQ(own->name, "Road (Instance)");
    own->mainTextureScale = {1, 5};
    own->color = Color::Blue();
    EXPECT_EQ(shared->color, Color::Red());
    EXPECT_EQ(shared->mainTextureScale, Vector2(1, 1));
    EXPECT_EQ(second.sharedMaterial, shared);

    first.sharedMaterial = shared; // a new shared material ends the ownership
    EXPECT_NE(first.material(), own);
    auto& bare = Create("c").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.material()->name, "Default-Material (Instance)");
}

TEST_F(VisualsModelTest, PrimitivesAreSharedClosedOutwardFacingMeshes) {
    const struct {
        PrimitiveType type;
        Vector3 size;
    } cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        const auto mesh = Mesh::Primitive(c.type);
        // Asking twice gives the same mesh object, not an equal copy.
        EXPECT_EQ(Mesh::Primitive(c.type), mesh) << mesh->name;
        ExpectBounds(mesh->GetBounds(), Bounds(Vector3::Zero(), c.size));
        ASSERT_FALSE(mesh->Triangles().empty());
        ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        const auto& v = mesh->Vertices();
        const auto& t = mesh->Triangles();
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges gives the side the winding faces, and it must agree
            // with the stored normal of the triangle's first vertex. A triangle without area gives
            // zero and counts as inward too.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            inward += Vector3::Dot(face, mesh->Normals()[t[i]]) <= 0;
        }
        EXPECT_EQ(inward, 0) << mesh->name;
    }
    // The quad faces a camera that looks along +Z.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->Normals().front(), Vector3::Back());
}

TEST_F(VisualsModelTest, RendererBoundsAreInWorldSpace) {
    auto& object = Create();
    object.GetTransform().SetPosition({0, 1, 5});
    object.GetTransform().SetLocalScale({2, 1, 4});
    auto& renderer = object.AddComponent<MeshRenderer>();
    // No mesh has been set, yet the bounds are those of a unit cube scaled by {2, 1, 4}.
    ExpectBounds(renderer.GetBounds(), Bounds({0, 1, 5}, {2, 1, 4}));
    renderer.mesh = PrimitiveType::Capsule;
    // The capsule is 2 high, so only the y size changes.
    ExpectBounds(renderer.GetBounds(), Bounds({0, 1, 5}, {2, 2, 4}));
    Mesh custom;
    custom.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 3 is refused.
    EXPECT_THROW(custom.SetTriangles({0, 1, 3}), std::invalid_argument);
    custom.SetTriangles({0, 2, 1});
    renderer.SetMesh(std::make_shared<const Mesh>(custom));
    // The corners run from (0, 0, 0) to (1, 1, 0). Scaling x by 2 and adding the position gives
    // (0, 1, 5) to (2, 2, 5).
    ExpectBounds(renderer.GetBounds(), Bounds::FromMinMax({0, 1, 5}, {2, 2, 5}));
}

} // namespace
