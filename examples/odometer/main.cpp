// Runs the example's one scene headless for a number of frames and prints how far the odometer's object went.
#include "Odometer.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputBackend.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    int frames = 300;
    // Any other argument form leaves the default of 300 frames. Text that is not a number makes
    // atoi return 0, so `--frames abc` ends in the usage message below.
    if (argc == 3 && std::string_view(argv[1]) == "--frames") frames = std::atoi(argv[2]);
    if (frames <= 0) {
        std::fprintf(stderr, "odometer: usage: odometer [--frames N], N at least 1\n");
        return 2;
    }
    gatecrash::platform::GameRuntime runtime({ODOMETER_CONTENT_DIR, true, 0, nullptr, false, nullptr});
    runtime.Scenes().LoadScene(0);
    runtime.GetEngine().StepFrames(frames);
    // The pointer belongs to the scene, so it is read while the runtime is still alive. A missing
    // component exits with 1, bad usage with 2.
    const Odometer* odometer = runtime.GetEngine().GetScene().FindObjectOfType<Odometer>();
    if (!odometer) {
        std::fprintf(stderr, "odometer: the scene has no Odometer\n");
        return 1;
    }
    std::printf("odometer: %.1f units in %d frames\n", odometer->distance, frames);
    return 0;
}
