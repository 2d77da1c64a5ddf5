/*
 * Defines the vertex layouts that GpuMesh and QuadBatch describe to GL by member offset and upload
 * as raw bytes; MODEL stands for four locations, 4 to 7, one per matrix column.
 */
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// Attribute locations shared by both shaders.
enum RenderAttribute : unsigned { POSITION = 0, NORMAL = 1, UV = 2, COLOR = 3, MODEL = 4 };

struct LitVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color = Color::White();
};

struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::White();
};

} // namespace gatecrash::platform
