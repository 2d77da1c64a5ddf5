#pragma once

#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gatecrash::platform {

// Points of the frame at which engine modules (physics, input, tweens, renderer, scene loading, prefs) run.
enum class FramePhase {
    PhysicsPrepare,  // at the start of each physics step, before the components' physics step
    PhysicsSimulate, // after the components' physics step and the routines waiting for it
    PhysicsContacts, // contact begin/end hooks
    Input,           // before OnStart/OnUpdate
    Tweens,          // after routines resume
    Render,          // after OnAfterUpdate
    SceneLoad,       // after end-of-frame routines and deferred destruction
    Commit,          // last: persistent writes
};

// Owns one world: the scene, the clock, the routines, the global random generator and the engine modules
// (services). One engine is current at a time; static facades (Time, Random) read the current one.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    Scene& GetScene() { return *scene; }
    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }
    RandomGenerator& GetRandom() { return random; }
    RoutineScheduler& Routines() { return *routines; }

    // One whole frame of the given real length.
    void Frame(float unscaledDelta);
    // Steps frames of `frameTime` until `seconds` of real time have passed.
    void Advance(float seconds, float frameTime = 1.0f / 60.0f);
    void StepFrames(int count, float frameTime = 1.0f / 60.0f);
    // Marks the start of a level for TimeSinceLevelLoad.
    void MarkLevelLoaded() { time.levelLoadTime = time.time; }

    // Hooks of a phase run in the order added; one added or removed while its phase runs takes effect the
    // next time.
    using HookId = std::uint64_t;
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Services are engine modules looked up by type; they are destroyed in reverse order, after the scene.
    template <class T> T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        services[typeid(T)] = servicesInOrder.size();
        servicesInOrder.push_back(std::shared_ptr<void>(std::move(service)));
        return ref;
    }
    template <class T> T* TryService() const {
        auto it = services.find(typeid(T));
        return it == services.end() ? nullptr : static_cast<T*>(servicesInOrder[it->second].get());
    }
    template <class T> T& Service() const {
        if (T* service = TryService<T>()) return *service;
        throw std::logic_error(std::string("Engine service not installed: ") + typeid(T).name());
    }

private:
    static constexpr std::size_t PHASE_COUNT = static_cast<std::size_t>(FramePhase::Commit) + 1;
    void RunHooks(FramePhase phase);
    void RunPhysicsSteps();

    TimeState time;
    RandomGenerator random;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<Scene> scene;
    std::array<Event<>, PHASE_COUNT> hooks;
    double accumulator = 0;
    std::unordered_map<std::type_index, std::size_t> services;
    std::vector<std::shared_ptr<void>> servicesInOrder;
    Engine* previous = nullptr;
};

} // namespace gatecrash::platform
