/*
 * Drives one world frame by frame. Frame advances the clock and adds the scaled delta to
 * `accumulator`, which RunPhysicsSteps spends in fixed steps before input, updates, tweens and
 * rendering; modules join in through hooks. A new engine becomes current on its thread and
 * remembers the one before it, so nested engines must be destroyed in reverse order.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace gatecrash::platform {
namespace {
thread_local Engine* current = nullptr;
// A frame never runs more physics steps than this, so a long stall cannot snowball.
constexpr int MAX_STEPS_PER_FRAME = 16;
} // namespace

Engine::Engine()
    : routines(std::make_unique<RoutineScheduler>(time)), scene(std::make_unique<Scene>(*this)),
      previous(current) {
    current = this;
}

Engine::~Engine() {
    // Cleared while the scheduler, hooks and services still exist, so code run by the teardown can
    // reach them.
    scene->Clear();
    routines.reset();
    scene.reset();
    for (Event<>& phase : hooks)
        phase.Clear();
    while (!servicesInOrder.empty())
        servicesInOrder.pop_back();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
}

// A hook id carries its phase, so removing it finds the phase's list.
Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    const auto index = static_cast<std::size_t>(phase);
    // With 8 phases, subscription 5 of phase 3 gets id 5 * 8 + 3 = 43; RemoveHook recovers 3 as 43
    // % 8 and 5 as 43 / 8.
    return hooks[index].Subscribe(std::move(hook)) * PHASE_COUNT + index;
}

void Engine::RemoveHook(HookId id) {
    hooks[id % PHASE_COUNT].Unsubscribe(id / PHASE_COUNT);
}

void Engine::RunHooks(FramePhase phase) {
    hooks[static_cast<std::size_t>(phase)].Invoke();
}

void Engine::RunPhysicsSteps() {
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of it.
    while (accumulator + 1e-9 >= time.fixedDeltaTime && steps < MAX_STEPS_PER_FRAME) {
        accumulator -= time.fixedDeltaTime;
        ++steps;
        time.inPhysicsStep = true;
        RunHooks(FramePhase::PhysicsPrepare);
        scene->RunPhysicsStep();
        routines->ResumePhysicsWaits();
        RunHooks(FramePhase::PhysicsSimulate);
        RunHooks(FramePhase::PhysicsContacts);
        time.inPhysicsStep = false;
    }
    // At the step limit, backlog beyond one step is dropped: with a step of 0.02 and 0.1 left,
    // 0.02 remains.
    if (steps == MAX_STEPS_PER_FRAME) accumulator = std::min<double>(accumulator, time.fixedDeltaTime);
}

void Engine::Frame(float unscaledDelta) {
    Engine* outer = current;
    current = this;
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    ++time.frameCount;
    time.unscaledDeltaTime = unscaledDelta;
    time.unscaledTime += unscaledDelta;
    // The clamp comes before the scale, and unscaledTime keeps the full delta.
    time.deltaTime = std::min(unscaledDelta, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    accumulator += time.deltaTime;

    RunPhysicsSteps();
    RunHooks(FramePhase::Input);
    scene->RunStartAndUpdate();
    routines->ResumeFrameWaits();
    RunHooks(FramePhase::Tweens);
    scene->RunAfterUpdate();
    RunHooks(FramePhase::Render);
    routines->ResumeEndOfFrameWaits();
    scene->RunPendingDestroys();
    RunHooks(FramePhase::SceneLoad);
    RunHooks(FramePhase::Commit);
    current = outer;
}

void Engine::Advance(float seconds, float frameTime) {
    if (frameTime <= 0) throw std::invalid_argument("frame time must be positive");
    double remaining = seconds;
    while (remaining > 1e-9) {
        // The last frame is shortened to fit: 0.04 seconds at 0.016 per frame runs 0.016, 0.016
        // and 0.008.
        float step = static_cast<float>(std::min<double>(frameTime, remaining));
        Frame(step);
        remaining -= step;
    }
}

void Engine::StepFrames(int count, float frameTime) {
    for (int i = 0; i < count; ++i)
        Frame(frameTime);
}

} // namespace gatecrash::platform
