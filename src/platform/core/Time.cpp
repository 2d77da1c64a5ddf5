/*
 * Gives static access to the current engine's clock: the getters read its TimeState and the
 * setters write into it. The engine is looked up on each call, so nothing is cached here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace gatecrash::platform {
namespace {
TimeState& Clock() {
    return Engine::Current().GetTime();
}
} // namespace

float Time::DeltaTime() {
    const TimeState& t = Clock();
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A zero or negative length is ignored and the old step length stays in force.
    if (seconds > 0) Clock().fixedDeltaTime = seconds;
}
float Time::TimeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can be stopped but not reversed; there is no upper
    // limit.
    Clock().timeScale = scale < 0 ? 0 : scale;
}
double Time::Elapsed() {
    return Clock().time;
}
double Time::UnscaledElapsed() {
    return Clock().unscaledTime;
}
double Time::TimeSinceLevelLoad() {
    const TimeState& t = Clock();
    return t.time - t.levelLoadTime;
}
std::uint64_t Time::FrameCount() {
    return Clock().frameCount;
}
int Time::TargetFrameRate() {
    return Clock().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    Clock().targetFrameRate = framesPerSecond;
}

} // namespace gatecrash::platform
