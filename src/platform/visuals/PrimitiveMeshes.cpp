#include "platform/visuals/PrimitiveMeshes.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <functional>

namespace gatecrash::platform {
namespace {

constexpr int HEMISPHERE_RINGS = 8;
constexpr int PLANE_CELLS = 10;
constexpr float DEGENERATE_AREA = 1e-10f;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// A point of a profile turned about the Y axis: distance from the axis, height, and the normal's radial and
// vertical parts.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

class Builder {
public:
    // `segments` around the Y axis for the round kinds.
    explicit Builder(int segments = PrimitiveMeshes::SEGMENTS) : segments(segments) {}

    // A (rows + 1) x (columns + 1) sheet of vertices joined by quads.
    void Grid(int rows, int columns, const std::function<Vertex(int row, int column)>& vertexAt) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column) {
                const Vertex v = vertexAt(row, column);
                vertices.push_back(v.position);
                normals.push_back(v.normal);
                uv.push_back(v.uv);
            }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const std::uint32_t a = first + static_cast<std::uint32_t>(row) * stride + column;
                Triangle(a, a + stride, a + stride + 1);
                Triangle(a, a + stride + 1, a + 1);
            }
    }

    // Turns a profile (rows + 1 points, bottom to top) once about the Y axis.
    void Revolve(int rows, const std::function<ProfilePoint(int row)>& profileAt) {
        Grid(rows, segments, [&](int row, int column) {
            const ProfilePoint p = profileAt(row);
            const float angle = 2.0f * Mathf::PI * static_cast<float>(column) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            return Vertex{
                {p.radius * c, p.y, p.radius * s},
                Vector3(p.normalRadial * c, p.normalY, p.normalRadial * s).Normalized(),
                {static_cast<float>(column) / static_cast<float>(segments), static_cast<float>(row) / rows}};
        });
    }

    // One flat face of a unit box, or a flat sheet: centre, two half-edge vectors and the outward normal.
    void Face(const Vector3& centre, const Vector3& right, const Vector3& up, const Vector3& normal,
              int cells) {
        Grid(cells, cells, [&](int row, int column) {
            const float u = static_cast<float>(column) / cells;
            const float v = static_cast<float>(row) / cells;
            return Vertex{centre + right * (2.0f * u - 1.0f) + up * (2.0f * v - 1.0f), normal, {u, v}};
        });
    }

    Mesh Finish(std::string name) {
        Mesh mesh;
        mesh.name = std::move(name);
        mesh.SetVertices(std::move(vertices));
        mesh.SetNormals(std::move(normals));
        mesh.SetUV(std::move(uv));
        mesh.SetTriangles(std::move(triangles));
        return mesh;
    }

private:
    // Drops slivers (at poles and cap centres) and winds each triangle clockwise seen from outside.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 cross = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (cross.SqrMagnitude() < DEGENERATE_AREA) return;
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        if (Vector3::Dot(cross, outward) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    int segments;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
};

// Latitude of ring `ring` of a hemisphere, from its pole (-90 or 0) upwards, in radians.
float Latitude(int ring, float startDegrees) {
    return (startDegrees + 90.0f * static_cast<float>(ring) / HEMISPHERE_RINGS) * Mathf::Deg2Rad;
}

ProfilePoint SpherePoint(float latitude, float yOffset) {
    const float c = std::cos(latitude);
    const float s = std::sin(latitude);
    return {0.5f * c, 0.5f * s + yOffset, c, s};
}

Mesh Cube() {
    Builder builder;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 normal = axes[axis] * sign;
            const Vector3 right = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 up = axes[(axis + 2) % 3] * 0.5f;
            builder.Face(normal * 0.5f, right, up, normal, 1);
        }
    return builder.Finish("Cube");
}

Mesh Sphere(int segments) {
    Builder builder(segments);
    builder.Revolve(2 * HEMISPHERE_RINGS, [](int row) { return SpherePoint(Latitude(row, -90.0f), 0.0f); });
    return builder.Finish("Sphere");
}

Mesh Capsule(int segments) {
    Builder builder(segments);
    // Rings 0..8 are the lower hemisphere around y = -0.5, rings 9..17 the upper one around y = 0.5; the
    // quads between rings 8 and 9 form the straight middle.
    builder.Revolve(2 * HEMISPHERE_RINGS + 1, [](int row) {
        return row <= HEMISPHERE_RINGS ? SpherePoint(Latitude(row, -90.0f), -0.5f)
                                       : SpherePoint(Latitude(row - HEMISPHERE_RINGS - 1, 0.0f), 0.5f);
    });
    return builder.Finish("Capsule");
}

Mesh Cylinder(int segments) {
    Builder builder(segments);
    builder.Revolve(1, [](int row) { return ProfilePoint{0.5f, row == 0 ? -1.0f : 1.0f, 1.0f, 0.0f}; });
    for (float sign : {-1.0f, 1.0f})
        builder.Revolve(1, [sign](int row) {
            return ProfilePoint{0.5f * static_cast<float>(row), sign, 0.0f, sign};
        });
    return builder.Finish("Cylinder");
}

Mesh Plane() {
    Builder builder;
    builder.Face(Vector3::Zero(), Vector3::Right() * 5.0f, Vector3::Forward() * 5.0f, Vector3::Up(),
                 PLANE_CELLS);
    return builder.Finish("Plane");
}

Mesh Quad() {
    Builder builder;
    builder.Face(Vector3::Zero(), Vector3::Right() * 0.5f, Vector3::Up() * 0.5f, Vector3::Back(), 1);
    return builder.Finish("Quad");
}

} // namespace

Mesh PrimitiveMeshes::Build(PrimitiveType type, int segments) {
    switch (type) {
    case PrimitiveType::Cube:
        return Cube();
    case PrimitiveType::Sphere:
        return Sphere(segments);
    case PrimitiveType::Capsule:
        return Capsule(segments);
    case PrimitiveType::Cylinder:
        return Cylinder(segments);
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Quad:
        break;
    }
    return Quad();
}

} // namespace gatecrash::platform
