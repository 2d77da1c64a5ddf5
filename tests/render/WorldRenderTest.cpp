/*
 * Draws small 3D scenes and checks them by pixels and by the renderer's frame figures: visible,
 * culled, draw calls and triangles. The fixture supplies a camera looking along +Z, CreateCube
 * supplies most of the objects, and Step draws the frame that Pixel, Count and LastFrame then
 * describe. Several tests change the scene and Step again, since the renderer keeps placements and
 * meshes between frames and has to notice each change. Colour checks use thresholds because
 * lighting alters the exact values.
 */
#ifdef GATECRASH_HAS_RENDERER

#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderError.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineMesh.h"
#include "platform/visuals/ImageConversion.h"
#include "platform/visuals/Light.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/Sprite.h"
#include "platform/visuals/SpriteRenderer.h"
#include "platform/visuals/TextLabel3D.h"
#include "platform/visuals/Texture2D.h"
#include "platform/window/GameWindow.h"
#include "support/RenderFixture.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace gatecrash::testing {
namespace {

using platform::Color;
using platform::Color32;
using platform::Material;
using platform::MeshRenderer;
using platform::SceneObject;
using platform::Vector3;

class WorldRenderTest : public RenderFixture {
protected:
    WorldRenderTest() { CreateCamera(); }

    MeshRenderer& CreateCube(const Vector3& position, const Color& color,
                             platform::Transform* parent = nullptr) {
        SceneObject& cube = Create("Cube", parent);
        cube.GetTransform().SetLocalPosition(position);
        MeshRenderer& renderer = cube.AddComponent<MeshRenderer>();
        // The colour is set on the renderer's own material, so one cube's colour does not spread
        // to others; tests that want a common material assign sharedMaterial afterwards.
        renderer.material()->color = color;
        return renderer;
    }
    static bool IsLitWhite(const Color32& c) { return c.r > 120 && c.g > 120 && c.b > 120; }
};

TEST_F(WorldRenderTest, RedCubeFillsTheCentreAndLeavesTheCornersClear) {
    CreateCube(Vector3::Zero(), Color::Red());
    Step();
    EXPECT_TRUE(IsRed(Centre()));
    for (auto [x, y] : {std::pair{0, 0}, {Width() - 1, 0}, {0, Height() - 1}, {Width() - 1, Height() - 1}})
        EXPECT_TRUE(IsBackground(Pixel(x, y))) << x << "," << y;
}

// A red marker sits on the white cube's right (+X) face; the camera looks along +Z at the cube's front.
TEST_F(WorldRenderTest, TurningTheCubeAboutYShowsTheFaceThatTheTurnBringsForward) {
    // A yaw of 90 turns the +X face towards −Z, where the camera is, so the marker moves to the
    // centre. A yaw of −90 turns it to +Z, hidden behind the cube. The point left of the centre
    // stays white in all three cases, which shows that the cube itself is still drawn.
    struct Case {
        float yaw;
        bool centreRed;
        bool rightOfCentreRed;
    };
    MeshRenderer& cube = CreateCube(Vector3::Zero(), Color::White());
    // As a child of the cube, the marker turns with it. At half scale around x = 0.5 it reaches
    // from 0.25 to 0.75, so half of it sticks out of the face.
    CreateCube({0.5f, 0, 0}, Color::Red(), &cube.GetTransform())
        .GetTransform()
        .SetLocalScale(Vector3::One() * 0.5f);
    for (const Case& c : {Case{0, false, true}, Case{90, true, false}, Case{-90, false, false}}) {
        cube.GetTransform().SetEulerAngles({0, c.yaw, 0});
        Step();
        EXPECT_EQ(IsRed(Centre()), c.centreRed) << "yaw " << c.yaw;
        EXPECT_EQ(IsRed(Pixel(Width() / 2 + 12, Height() / 2)), c.rightOfCentreRed) << "yaw " << c.yaw;
        EXPECT_TRUE(IsLitWhite(Pixel(Width() / 2 - 8, Height() / 2))) << "yaw " << c.yaw;
    }
}

TEST_F(WorldRenderTest, PointLightReachesOnlyWithinItsRange) {
    CreateCube(Vector3::Zero(), Color::White());
    SceneObject& bulb = Create("Bulb");
    bulb.GetTransform().SetPosition({0, 0, -2});
    platform::Light& light = bulb.AddComponent<platform::Light>();
    light.type = platform::LightType::Point;
    light.color = Color::Green();
    // The bulb at z = −2 is 1.5 from the cube's front face at z = −0.5: a range of 5 reaches it
    // and a range of 1 does not. A green light leaves the red channel of a white cube dark, so a
    // high red value would mean that some other light is on.
    for (const auto& [range, lit] : {std::pair{5.0f, true}, std::pair{1.0f, false}}) {
        light.range = range;
        Step();
        EXPECT_EQ(Centre().g > 150, lit) << "range " << range << " green " << int(Centre().g);
        EXPECT_LT(Centre().r, 80) << "no default sun beside a point light";
    }
}

// A face turned under a parent stretched along Z: its normal must stay square to the stretched face, which
// here points almost straight at a light from the left (a normal carried like a position would point at the
// camera and catch a quarter of that light). The face on the right turns away from the light.
TEST_F(WorldRenderTest, StretchedParentKeepsNormalsSquareToTheirFaces) {
    SceneObject& stretch = Create("Stretch");
    stretch.GetTransform().SetLocalScale({1, 1, 4});
    CreateCube(Vector3::Zero(), Color::White(), &stretch.GetTransform())
        .GetTransform()
        .SetLocalEulerAngles({0, 45, 0});
    SceneObject& sun = Create("Sun");
    // A yaw of 90 makes the light travel along +X. The left face's normal is (−0.71, 0, −0.71)
    // before the stretch; dividing z by 4 and normalising gives about (−0.97, 0, −0.24), so it
    // catches 97% of the light. Multiplying z by 4 instead would give (−0.24, 0, −0.97) and only
    // 24%.
    sun.GetTransform().SetEulerAngles({0, 90, 0});
    sun.AddComponent<platform::Light>().type = platform::LightType::Directional;
    Step();
    const Color32 left = Pixel(Width() / 2 - 10, Height() / 2);
    const Color32 right = Pixel(Width() / 2 + 10, Height() / 2);
    EXPECT_GT(left.r, 200) << int(left.r);
    EXPECT_LT(right.r, 90) << int(right.r);
}

TEST_F(WorldRenderTest, OnlyVisibleRenderersAreDrawnAndOneMaterialLookIsOneDraw) {
    const auto shared = std::make_shared<Material>();
    shared->color = Color::Green();
    for (int i = 0; i < 10; ++i) {
        // The shared material replaces the cube's white one, so all twenty cubes have one look.
        // Ten stand in view from x = −2 to 1.6, and the ten behind the camera must be culled
        // before they cost a draw.
        CreateCube({-2.0f + 0.4f * i, 0, 3}, Color::White()).sharedMaterial = shared;
        CreateCube({0, 0, -10.0f - i}, Color::White()).sharedMaterial = shared; // behind the camera
    }
    Step();
    EXPECT_EQ(GetRenderer().LastFrame().visible, 10);
    EXPECT_EQ(GetRenderer().LastFrame().culled, 10);
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 1);
    CreateCube({0, 1, 0}, Color::Red());
    Step();
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 2);
    // A copy of a material that looks the same joins its batch; one that differs does not.
    CreateCube({0.5f, 1, 0}, Color::Red());
    Step();
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 2);
    // The offset alone makes this material look different, although it has no texture and the same
    // red, so it needs a draw of its own.
    CreateCube({-0.5f, 1, 0}, Color::Red()).sharedMaterial->mainTextureOffset = {0.5f, 0};
    Step();
    EXPECT_EQ(GetRenderer().LastFrame().drawCalls, 3);
}

// Placements are kept between frames: each change below must show in the next frame, culling included.
TEST_F(WorldRenderTest, RendererFollowsEveryChangeAboveItAndToItsMesh) {
    SceneObject& road = Create("Road");
    SceneObject& group = Create("Group", &road.GetTransform());
    SceneObject& away = Create("Away");
    away.GetTransform().SetPosition({10, 0, 0});
    MeshRenderer& cube = CreateCube(Vector3::Zero(), Color::Red(), &group.GetTransform());
    // A copy of the built-in cube, because shiftMesh edits the mesh in place and must not alter
    // the one that other cubes use.
    const auto mesh =
        std::make_shared<platform::Mesh>(*platform::Mesh::Primitive(platform::PrimitiveType::Cube));
    cube.SetMesh(mesh);
    const auto shiftMesh = [&mesh](float z) {
        std::vector<Vector3> vertices = mesh->Vertices();
        for (Vector3& vertex : vertices)
            vertex.z += z;
        // The indices are copied before the vertices are replaced and then set again, so the mesh
        // ends up with the same faces whatever SetVertices does to them.
        const std::vector<std::uint32_t> triangles = mesh->Triangles();
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(triangles);
    };
    platform::Transform& t = cube.GetTransform();
    // The steps come in pairs, one that takes the cube out of view and one that brings it back,
    // because the loop below flips its expectation after each. A new step needs its opposite next
    // to it.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"moved away",
         [&] {
             t.SetLocalPosition({10, 0, 0});
         }},
        {"moved back", [&] { t.SetLocalPosition(Vector3::Zero()); }},
        {"grandparent moved away",
         [&] {
             road.GetTransform().SetPosition({10, 0, 0});
         }},
        {"grandparent back", [&] { road.GetTransform().SetPosition(Vector3::Zero()); }},
        {"moved under another parent", [&] { t.SetParent(&away.GetTransform(), false); }},
        {"back under its group", [&] { t.SetParent(&group.GetTransform(), false); }},
        {"mesh moved behind the camera", [&] { shiftMesh(-20); }},
        {"mesh back in view", [&] { shiftMesh(20); }},
        {"renderer switched off", [&] { cube.SetEnabled(false); }},
        {"renderer on", [&] { cube.SetEnabled(true); }},
        {"group switched off", [&] { group.SetActive(false); }},
        {"group on", [&] { group.SetActive(true); }},
    };
    Step();
    bool red = true;
    ASSERT_TRUE(IsRed(Centre()));
    for (const auto& [name, change] : steps) {
        change();
        Step();
        red = !red;
        EXPECT_EQ(IsRed(Centre()), red) << name;
        EXPECT_EQ(GetRenderer().LastFrame().visible, red ? 1 : 0) << name;
    }
}

// A built-in round mesh a few pixels across is drawn with fewer triangles and looks as the full one does.
TEST_F(WorldRenderTest, TinyRoundMeshDrawsCoarseAndLooksTheSame) {
    MeshRenderer& cylinder = CreateCube({0.4f, 0.2f, 20}, Color::White());
    // Naming the kind of mesh leaves the renderer free to choose a coarser version. The SetMesh
    // call further down hands over the full mesh itself, which is drawn as it is and serves as the
    // reference.
    cylinder.mesh = platform::PrimitiveType::Cylinder;
    cylinder.GetTransform().SetLocalScale(Vector3::One() * 1.1f);
    Step();
    const int coarseTriangles = GetRenderer().LastFrame().triangles;
    // The coarse frame has to be copied out, row by row, because the next Step draws over it.
    // Pixel (x, y) is found again at y × width + x.
    std::vector<Color32> coarse;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            coarse.push_back(Pixel(x, y));
    cylinder.SetMesh(platform::Mesh::Primitive(platform::PrimitiveType::Cylinder));
    Step();
    EXPECT_LT(coarseTriangles * 2, GetRenderer().LastFrame().triangles);
    int inked = 0, differing = 0;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) {
            const Color32 full = Pixel(x, y);
            const Color32 other = coarse[static_cast<std::size_t>(y * Width() + x)];
            inked += IsBackground(full) ? 0 : 1;
            // A pixel differs when its red and green together are off by more than 48. Up to an
            // eighth of the inked pixels may differ, so 80 inked pixels allow 10, which leaves
            // room for slightly moved edges.
            differing += std::abs(full.r - other.r) + std::abs(full.g - other.g) > 48 ? 1 : 0;
        }
    // Guards the comparison: with nothing drawn in either frame there would be no differences to
    // find.
    EXPECT_GT(inked, 8);
    EXPECT_LE(differing, inked / 8);
}

// A batch of more triangles than the GL is let hold undrawn goes in parts; every instance is still drawn.
TEST_F(WorldRenderTest, CrowdTooBigForOneDrawIsDrawnWhole) {
    const auto shared = std::make_shared<Material>();
    std::vector<Vector3> centres;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 20; ++column) {
            // Twenty columns and ten rows, 0.3 apart, run from −2.85 to 2.85 and from −1.35 to
            // 1.35, centred in the view. The spheres are 0.2 wide, so none hides another.
            centres.push_back({-2.85f + 0.3f * column, -1.35f + 0.3f * row, 0});
            MeshRenderer& sphere = CreateCube(centres.back(), Color::White());
            // Set from code, so that small as they are they keep every triangle.
            sphere.SetMesh(platform::Mesh::Primitive(platform::PrimitiveType::Sphere));
            sphere.sharedMaterial = shared;
            sphere.GetTransform().SetLocalScale(Vector3::One() * 0.2f);
        }
    Step();
    EXPECT_EQ(GetRenderer().LastFrame().visible, 200);
    // All spheres share one mesh and one material and would otherwise be a single draw, so more
    // than one shows that the batch was split.
    EXPECT_GT(GetRenderer().LastFrame().drawCalls, 1);
    int missing = 0;
    for (const Vector3& centre : centres) {
        // Each sphere's centre is projected to its pixel and looked up there, so an instance lost
        // where two parts meet is noticed even though the visible count is right.
        const Vector3 screen = platform::Camera::Main()->WorldToScreenPoint(centre);
        missing += IsBackground(Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y))) ? 1 : 0;
    }
    EXPECT_EQ(missing, 0);
}

TEST_F(WorldRenderTest, ParticlesDrawInTheirStartColour) {
    SceneObject& emitter = Create("Particles");
    platform::ParticleSystem& particles = emitter.AddComponent<platform::ParticleSystem>();
    particles.main.startColor = Color::Red();
    // Without speed or shape the particles stay at the emitter, in the middle of the view, and ten
    // frames give it time to emit some.
    particles.main.startSpeed = 0;
    particles.main.startSize = 0.5f;
    particles.shape.enabled = false;
    Step(10);
    EXPECT_GT(Count(IsRed), 20);
    particles.Clear();
    // Clear removes the particles that are alive and Stop keeps the next frame from emitting new
    // ones; the count of zero needs both.
    particles.Stop();
    Step();
    EXPECT_EQ(Count(IsRed), 0);
}

TEST_F(WorldRenderTest, SpriteShowsItsTextureAndFollowsApply) {
    const auto texture = std::make_shared<platform::Texture2D>(4, 4);
    texture->SetPixels(std::vector<Color>(16, Color::Red()));
    texture->Apply();
    SceneObject& object = Create("Sprite");
    platform::SpriteRenderer& renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = platform::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    Step();
    EXPECT_TRUE(IsRed(Centre()));
    texture->SetPixels(std::vector<Color>(16, Color::Blue()));
    // The sprite has already been drawn in red, so blue shows that a later Apply replaces the
    // picture the renderer holds, here with both flags set.
    texture->Apply(true, true);
    Step();
    EXPECT_GT(Centre().b, 200);
    EXPECT_LT(Centre().r, 40);
}

TEST_F(WorldRenderTest, TextureThatFailsToDecodeIsReportedAndDrawsAsItWas) {
    const auto texture = std::make_shared<platform::Texture2D>(2, 2);
    texture->SetPixels(std::vector<Color>(4, Color::Red()));
    texture->Apply();
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(platform::ImageConversion::LoadImage(*texture, garbage));
    EXPECT_TRUE(std::ranges::any_of(Logs().Lines(), [](const platform::LogLine& line) {
        return line.level == platform::LogLevel::Error &&
               line.text.find("cannot decode") != std::string::npos;
    }));
    // The cube is white so that the texture's own colour shows. Red means that the failed load
    // left the earlier pixels in place.
    CreateCube(Vector3::Zero(), Color::White()).material()->mainTexture = texture;
    Step();
    EXPECT_TRUE(IsRed(Centre()));
}

TEST_F(WorldRenderTest, LabelInksAroundItsOrigin) {
    platform::TextLabel3D& label = Create("Label").AddComponent<platform::TextLabel3D>();
    label.text = "HH";
    label.color = Color::Red();
    Step();
    const int red = Count(IsRed);
    EXPECT_GT(red, 50);
    // Counts the red pixels in a box of 60 × 40 around the centre. Equality with the count for the
    // whole screen means that no ink lies outside it, and the minimum of 50 keeps an empty label
    // from passing.
    int nearCentre = 0;
    for (int y = Height() / 2 - 20; y < Height() / 2 + 20; ++y)
        for (int x = Width() / 2 - 30; x < Width() / 2 + 30; ++x)
            nearCentre += IsRed(Pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(nearCentre, red);
}

TEST_F(WorldRenderTest, SplineMeshDrawsOnlyItsClipRange) {
    SceneObject& object = Create("Tube");
    platform::SplineComputer& spline = object.AddComponent<platform::SplineComputer>();
    spline.SetPoints({platform::SplinePoint({-3, 0, 0}), platform::SplinePoint({3, 0, 0})});
    platform::SplineMesh& mesh = object.AddComponent<platform::SplineMesh>();
    mesh.radius = 0.4f;
    // The spline runs from x = −3 to 3, so the clip range 0 to 0.5 keeps the half left of the
    // centre and 0.5 to 1 the half right of it. The probes sit at a quarter and three quarters of
    // the width.
    mesh.SetClipRange(0, 0.5);
    object.AddComponent<MeshRenderer>().material()->color = Color::Red();
    Step();
    EXPECT_TRUE(IsRed(Pixel(Width() / 4, Height() / 2)));
    EXPECT_TRUE(IsBackground(Pixel(Width() * 3 / 4, Height() / 2)));

    // The uploaded mesh is kept while nothing changes and replaced once the range moves.
    Step();
    EXPECT_TRUE(IsRed(Pixel(Width() / 4, Height() / 2)));
    mesh.SetClipRange(0.5, 1);
    Step();
    EXPECT_TRUE(IsBackground(Pixel(Width() / 4, Height() / 2)));
    EXPECT_TRUE(IsRed(Pixel(Width() * 3 / 4, Height() / 2)));
}

TEST_F(WorldRenderTest, MissingFontIsAClearErrorAndInstallsNothing) {
    // A separate engine, because the fixture's own already has a renderer and the last check could
    // then not tell whether the failed Install had left one behind.
    platform::Engine engine;
    platform::Renderer::Options options;
    options.fonts = {"/nonexistent/DejaVuSans.ttf"};
    try {
        platform::Renderer::Install(engine, &platform::GameWindow::GetProcAddress, options);
        // Reached only if Install does not throw; without it the test would pass over a missing
        // error in silence.
        FAIL() << "installed without a font";
    } catch (const platform::RenderError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("font not found"), std::string::npos) << message;
        EXPECT_NE(message.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << message;
    }
    EXPECT_EQ(engine.TryService<platform::Renderer>(), nullptr);
}

} // namespace
} // namespace gatecrash::testing

#endif
