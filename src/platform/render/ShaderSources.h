#pragma once

namespace gatecrash::platform::ShaderSources {

// GLSL shared by GLSL 3.30 core and GLSL ES 3.00: the version line is put in front when compiling.

// Lit meshes, drawn instanced: one model matrix per instance (attributes 4 to 7). Lighting happens in world
// space, where the lights are given: directional ones, and point ones fading to nothing at their range.
inline constexpr const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The cofactors of the model's 3x3 part carry normals as its inverse transpose does, up to a length that
    // the fragment stage normalises away: far cheaper per vertex than an inverse. The determinant's sign keeps
    // mirrored instances' normals pointing out.
    vec3 x = aModel0.xyz, y = aModel1.xyz, z = aModel2.xyz;
    vec3 yz = cross(y, z);
    vNormal = (dot(x, yz) < 0.0 ? -1.0 : 1.0) * mat3(yz, cross(z, x), cross(x, y)) * aNormal;
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* LIT_FRAGMENT = R"(
const int MAX_LIGHTS = 4;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirections[MAX_LIGHTS];
uniform vec3 uLightColors[MAX_LIGHTS];
uniform int uPointCount;
uniform vec4 uPointPositions[MAX_LIGHTS]; // xyz position, w range
uniform vec3 uPointColors[MAX_LIGHTS];
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i)
        light += uLightColors[i] * max(dot(normal, -uLightDirections[i]), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositions[i].xyz - vWorld;
        float reach = clamp(1.0 - length(toLight) / uPointPositions[i].w, 0.0, 1.0);
        light += uPointColors[i] * reach * reach * max(dot(normal, normalize(toLight)), 0.0);
    }
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

// Unlit quads already in the space of uViewProjection: sprites, 3D text, particles and the UI. Font atlases
// hold coverage in the red channel (uAlphaOnly = 1).
inline constexpr const char* QUAD_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* QUAD_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform float uAlphaOnly;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vColor * mix(texel, vec4(1.0, 1.0, 1.0, texel.r), uAlphaOnly);
}
)";

} // namespace gatecrash::platform::ShaderSources
