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
    scene->Clear();
    routines.reset();
    scene.reset();
    hooks.clear();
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

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHook++;
    hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    std::erase_if(hooks, [id](const Hook& hook) { return hook.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks; run the ones present now.
    std::vector<Hook> snapshot;
    for (const Hook& hook : hooks)
        if (hook.phase == phase) snapshot.push_back(hook);
    for (const Hook& hook : snapshot)
        hook.fn();
}

void Engine::RunPhysicsSteps() {
    int steps = 0;
    while (accumulator + 1e-9 >= time.fixedDeltaTime && steps < MAX_STEPS_PER_FRAME) {
        accumulator -= time.fixedDeltaTime;
        ++steps;
        time.inPhysicsStep = true;
        scene->RunPhysicsStep();
        routines->ResumePhysicsWaits();
        RunHooks(FramePhase::PhysicsSimulate);
        RunHooks(FramePhase::PhysicsContacts);
        time.inPhysicsStep = false;
    }
    if (steps == MAX_STEPS_PER_FRAME) accumulator = std::min<double>(accumulator, time.fixedDeltaTime);
}

void Engine::Frame(float unscaledDelta) {
    Engine* outer = current;
    current = this;
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    ++time.frameCount;
    time.unscaledDeltaTime = unscaledDelta;
    time.unscaledTime += unscaledDelta;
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
