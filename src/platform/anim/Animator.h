#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gatecrash::platform {

// Plays an AnimatorController: parameters by name, one current state per layer whose clip time runs with the
// scaled frame time, transitions on conditions and exit time, and clip events that call methods of the
// components on this object by name. The controller is bound on first use, so scene data or code may fill
// `controller` after the component is added; call Rebind() after changing it later.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorController controller) : controller(std::move(controller)) {}

    AnimatorController controller;
    float speed = 1; // negative values hold the clips still
    // Off: enabling the animator (or its object) again returns it to the controller's defaults.
    bool keepAnimatorStateOnDisable = false;

    void Reflect(FieldVisitor& v) override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Unknown names, or a parameter of another type, log a warning and change nothing (getters answer 0).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Switches at once. An unknown state logs a warning, an invalid layer an error; neither changes anything.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // An invalid layer logs an error and answers an empty info.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    int LayerCount() const;
    void Rebind();

private:
    struct ParameterValue {
        std::string name;
        AnimatorParameterType type;
        float floatValue;
        int intValue;
        bool boolValue;
    };
    struct ResolvedCondition {
        int parameter; // -1: unknown, never holds
        AnimatorConditionMode mode;
        float threshold;
    };
    struct ResolvedTransition {
        int from; // ANY for ANY_STATE
        int to;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
        std::vector<ResolvedCondition> conditions;
    };
    struct LayerState {
        int state = -1;
        float time = 0; // seconds into the state, not wrapped
        float previousTime = 0;
        // Of the current state, kept here so a frame need not reach into the controller.
        float stateSpeed = 0; // never negative
        bool stateHasEvents = false;
        bool exitTimeMatters = false; // a transition that may leave the state waits for an exit time
        std::uint64_t generation =
            0; // renewed on every switch, so event delivery sees switches made by handlers
        // `changes` when the transitions were last tried and none fired: until something changes, none can.
        std::uint64_t restingAt = 0;
        std::vector<ResolvedTransition> transitions; // ANY_STATE ones first
    };
    // Layer states, the first held in place: a frame of a one-layer animator reads no memory of its own
    // beyond the component.
    class LayerStates {
    public:
        std::size_t size() const { return count; }
        LayerState& operator[](std::size_t index) { return index == 0 ? first : rest[index - 1]; }
        const LayerState& operator[](std::size_t index) const { return index == 0 ? first : rest[index - 1]; }
        void push_back(LayerState layer) {
            if (count++ == 0)
                first = std::move(layer);
            else
                rest.push_back(std::move(layer));
        }

    private:
        LayerState first;
        std::vector<LayerState> rest;
        std::size_t count = 0;
    };
    struct Runtime {
        bool bound = false;
        LayerStates layers;
        AnimatorController source; // the controller as bound, so edits to `controller` wait for Rebind
        std::vector<ParameterValue> parameters;
    };
    struct DueEvent {
        float time;
        std::size_t index;
    };
    static constexpr int ANY = -1;
    static constexpr int MAX_EVENT_PASSES_PER_FRAME = 16;

    Runtime& Bound() const;
    void Bind() const;
    LayerState BindLayer(const AnimatorController::Layer& layer) const;
    void ResolveTransition(const AnimatorController::Layer& layer, const AnimatorController::Transition& data,
                           std::vector<ResolvedTransition>& out) const;
    int ParameterIndex(std::string_view name) const;
    ParameterValue* FindParameter(std::string_view name, AnimatorParameterType type) const;
    bool IsValidLayer(int layer) const;
    const AnimatorController::State& StateOf(std::size_t layer) const;
    void SwitchState(std::size_t layer, int state, float time) const;
    void Enter(const AnimatorController::Layer& data, LayerState& layer, int state) const;
    ParameterValue* WritableParameter(std::string_view name, AnimatorParameterType type);

    // Both false when an event handler destroyed this animator.
    bool AdvanceLayer(std::size_t layer, float deltaTime);
    bool DeliverEvents(std::size_t layer, float from, float to);
    std::vector<DueEvent> DueEvents(const AnimatorController::State& state, float from, float to) const;
    void SendEvent(const AnimatorController::Event& event);
    void TakeTransition(std::size_t layer);
    bool CanFire(std::size_t layer, const ResolvedTransition& transition) const;
    bool ExitTimeReached(std::size_t layer, float exitTime) const;
    bool Holds(const ResolvedCondition& condition) const;
    void Warn(const std::string& text) const;

    // Grows with every state switch and parameter write.
    mutable std::uint64_t changes = 0;
    mutable Runtime runtime;
    bool resetOnEnable = false;
};

} // namespace gatecrash::platform
