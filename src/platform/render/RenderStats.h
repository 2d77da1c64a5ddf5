#pragma once

namespace gatecrash::platform {

// What the last frame drew, for tests and frame statistics.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0; // of the lit meshes
    int visible = 0;   // renderers, labels, sprites and particle systems drawn
    int culled = 0;    // the ones the camera could not see
    double seconds = 0;
};

} // namespace gatecrash::platform
