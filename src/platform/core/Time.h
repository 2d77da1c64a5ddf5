#pragma once

#include <cstdint>

namespace gatecrash::platform {

// The frame clock of one engine.
struct TimeState {
    double time = 0;             // scaled seconds since start
    double unscaledTime = 0;     // real seconds since start (as fed to the loop)
    double levelLoadTime = 0;    // scaled time at the last scene load
    float deltaTime = 0;         // scaled length of this frame
    float unscaledDeltaTime = 0; // real length of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f; // physics step length
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1; // -1: as fast as the display allows
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// Static view of the current engine's clock, as gameplay code reads it.
class Time {
public:
    // Inside a physics step this is the step length, as gameplay code expects.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double Elapsed();
    static double UnscaledElapsed();
    static double TimeSinceLevelLoad();
    static std::uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace gatecrash::platform
