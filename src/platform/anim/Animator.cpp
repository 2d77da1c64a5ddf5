/*
 * Runs a layered state machine: an update moves the layers' clip times on, calls the event methods
 * that fall within the step and then takes at most one transition per layer. Bind copies the
 * controller into runtime on first use, with transitions resolved to state and parameter indices,
 * and playback works on that copy. The counter called changes links the parts. Parameter writes
 * and state entries raise it, a layer with nothing to fire rests until it moves, and its value at
 * entry tells event delivery whether the layer's state has been replaced.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Animator>("Animator");

using Controller = AnimatorController;

float ClipLength(const Controller::State& state) {
    // A state without a positive length is treated as 1 long, which also keeps the divisions by
    // this value defined.
    return state.length > 0 ? state.length : 1.0f;
}

int FindState(const Controller::Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const std::string& state = layer.states[i].name;
        // Accepts the bare name or the layer-qualified one, such as "Base.Run" for state Run in
        // layer Base.
        if (name == state || name == layer.name + "." + state) return static_cast<int>(i);
    }
    return -1;
}

// The kind declared by the receiving method decides which event field is read. A Bool comes from
// intParameter, and an Object is passed as a null pointer.
MethodArg ArgumentFor(ArgKind kind, const Controller::Event& event) {
    switch (kind) {
    case ArgKind::Int:
        return event.intParameter;
    case ArgKind::Float:
        return event.floatParameter;
    case ArgKind::Bool:
        return event.intParameter != 0;
    case ArgKind::String:
        return event.stringParameter;
    case ArgKind::Object:
        return static_cast<EngineObject*>(nullptr);
    case ArgKind::None:
        break;
    }
    return std::monostate{};
}

} // namespace

void Animator::Reflect(FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "controller", controller);
    Field(v, "speed", speed);
    Field(v, "keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

void Animator::OnUpdate() {
    // A negative speed counts as 0, so clips hold still instead of running backwards.
    const float deltaTime = std::max(0.0f, Time::DeltaTime() * speed);
    // The layer count is read anew on each pass because an event handler may rebind the animator.
    for (std::size_t layer = 0; layer < Bound().layers.size(); ++layer) {
        // False means that a handler destroyed this animator, so no member may be touched
        // afterwards.
        if (!AdvanceLayer(layer, deltaTime)) return;
        // The size check covers a handler that left fewer layers. A resting layer is skipped
        // because its conditions can only change together with the counter.
        if (layer < runtime.layers.size() && runtime.layers[layer].restingAt != changes)
            TakeTransition(layer);
    }
}

// The reset waits for the next enable, so what is set while inactive (a pooled object's last pose) is dropped
// too, while values set before the first enable are kept.
void Animator::OnEnable() {
    // The next use then rebuilds runtime from controller, which brings back the default states and
    // parameter values.
    if (resetOnEnable) runtime.bound = false;
    resetOnEnable = false;
}

void Animator::OnDisable() {
    resetOnEnable = !keepAnimatorStateOnDisable;
}

// A trigger is stored as a bool that stays set until a transition testing it is taken,
// ResetTrigger clears it or runtime is rebuilt.
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* p = WritableParameter(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* p = WritableParameter(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* p = WritableParameter(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* p = FindParameter(name, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* p = WritableParameter(name, AnimatorParameterType::Int)) p->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* p = FindParameter(name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* p = WritableParameter(name, AnimatorParameterType::Float)) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* p = FindParameter(name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

// Enters the state directly, without testing transitions. The time counts clip lengths, so 0.5 in
// a clip of length 2 starts at 1, and playing the current state again restarts it.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!IsValidLayer(layer)) return;
    const int state = FindState(runtime.source.layers[layer], stateName);
    if (state < 0) {
        Warn("Play: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    const float length = ClipLength(runtime.source.layers[layer].states[state]);
    SwitchState(layer, state, std::max(0.0f, normalizedTime) * length);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!IsValidLayer(layer) || runtime.layers[layer].state < 0) return {};
    const LayerState& current = runtime.layers[layer];
    const Controller::State& state = StateOf(layer);
    const float length = ClipLength(state);
    return {state.name,
            runtime.source.layers[layer].name + "." + state.name,
            current.time / length,
            length,
            state.speed,
            state.loop};
}

int Animator::LayerCount() const {
    return static_cast<int>(Bound().layers.size());
}

void Animator::Rebind() {
    Bind();
}

// Binds on first use, so parameters can be set or read before the first update.
Animator::Runtime& Animator::Bound() const {
    if (!runtime.bound) Bind();
    return runtime;
}

void Animator::Bind() const {
    runtime = Runtime{};
    runtime.bound = true;
    // Later edits to controller have no effect on playback until the next bind.
    runtime.source = controller;
    // Parameters go in before the layers, because resolving a transition looks up their indices.
    for (const Controller::Parameter& p : controller.parameters)
        runtime.parameters.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const Controller::Layer& layer : controller.layers)
        runtime.layers.push_back(BindLayer(layer));
}

Animator::LayerState Animator::BindLayer(const Controller::Layer& layer) const {
    LayerState bound;
    const int defaultState = FindState(layer, layer.defaultState);
    if (!layer.defaultState.empty() && defaultState < 0)
        Warn("default state '" + layer.defaultState + "' of layer '" + layer.name + "' does not exist");
    // TakeTransition uses the first transition that can fire, so placing the any-state ones in
    // front gives them priority. Within each group the data order decides.
    for (const Controller::Transition& t : layer.transitions)
        if (t.from == Controller::ANY_STATE) ResolveTransition(layer, t, bound.transitions);
    for (const Controller::Transition& t : layer.transitions)
        if (t.from != Controller::ANY_STATE) ResolveTransition(layer, t, bound.transitions);
    // Comes after the transitions because Enter scans them for exit times. Without a usable
    // default the first state is entered, and a layer with no states gets -1 and stays idle.
    Enter(layer, bound, layer.states.empty() ? -1 : std::max(0, defaultState));
    return bound;
}

void Animator::ResolveTransition(const Controller::Layer& layer, const Controller::Transition& data,
                                 std::vector<ResolvedTransition>& out) const {
    const std::string label = "transition '" + data.from + "' -> '" + data.to + "'";
    const int from = data.from == Controller::ANY_STATE ? ANY : FindState(layer, data.from);
    const int to = FindState(layer, data.to);
    if ((from < 0 && from != ANY) || to < 0) {
        Warn(label + " names a state that does not exist; ignored");
        return;
    }
    // Such a transition would fire as soon as its state was entered, since a test over no
    // conditions is true.
    if (data.conditions.empty() && !data.hasExitTime) {
        Warn(label + " has neither conditions nor an exit time; ignored");
        return;
    }
    ResolvedTransition resolved{from, to, data.hasExitTime, data.exitTime, data.canTransitionToSelf, {}};
    for (const Controller::Condition& c : data.conditions) {
        const int parameter = ParameterIndex(c.parameter);
        if (parameter < 0) Warn(label + " tests parameter '" + c.parameter + "', which does not exist");
        // A condition on a missing parameter is kept with index -1, which Holds answers with
        // false. Dropping it would let the transition fire on its remaining conditions alone.
        resolved.conditions.push_back({parameter, c.mode, c.threshold});
    }
    out.push_back(std::move(resolved));
}

int Animator::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < runtime.parameters.size(); ++i)
        if (runtime.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

Animator::ParameterValue* Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
    // ParameterIndex reads runtime directly, so binding has to come first. The pointer returned
    // below points into runtime and is good only until the next bind.
    Bound();
    const int index = ParameterIndex(name);
    if (index < 0) {
        Warn("Parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    ParameterValue& parameter = runtime.parameters[index];
    if (parameter.type == type) return &parameter;
    Warn("Parameter '" + std::string(name) + "' is a " + EnumName(parameter.type) + ", not a " +
         EnumName(type) + ".");
    return nullptr;
}

Animator::ParameterValue* Animator::WritableParameter(std::string_view name, AnimatorParameterType type) {
    ParameterValue* parameter = FindParameter(name, type);
    // Raised even if the caller then stores the same value; this wakes resting layers to test
    // their transitions again.
    if (parameter) ++changes;
    return parameter;
}

bool Animator::IsValidLayer(int layer) const {
    // Goes through Bound(), so callers may read runtime directly once this has returned true.
    if (layer >= 0 && layer < static_cast<int>(Bound().layers.size())) return true;
    Log::Error("Animator on '" + GetSceneObject().GetName() + "': invalid layer index " +
               std::to_string(layer));
    return false;
}

const Controller::State& Animator::StateOf(std::size_t layer) const {
    return runtime.source.layers[layer].states[runtime.layers[layer].state];
}

void Animator::SwitchState(std::size_t layer, int state, float time) const {
    LayerState& current = runtime.layers[layer];
    Enter(runtime.source.layers[layer], current, state);
    // Both times are set, so that the exit-time test does not see the jump as time played.
    current.time = current.previousTime = time;
}

void Animator::Enter(const Controller::Layer& data, LayerState& layer, int state) const {
    layer.state = state;
    // The counter lives outside runtime and keeps rising across a rebind, so entering the same
    // state again still gives a new generation.
    layer.generation = ++changes;
    if (state < 0) return;
    const Controller::State& entered = data.states[static_cast<std::size_t>(state)];
    layer.stateSpeed = std::max(0.0f, entered.speed);
    layer.stateHasEvents = !entered.events.empty();
    // Time alone can make an exit-time transition fire, so a layer in such a state must not rest.
    layer.exitTimeMatters =
        std::any_of(layer.transitions.begin(), layer.transitions.end(), [state](const ResolvedTransition& t) {
            return t.hasExitTime && (t.from == ANY || t.from == state);
        });
}

bool Animator::AdvanceLayer(std::size_t layer, float deltaTime) {
    LayerState& current = runtime.layers[layer];
    if (current.state < 0) return true;
    const float from = current.time;
    // Kept for ExitTimeReached, which has to notice an exit point passed within the step.
    current.previousTime = from;
    // Time runs on past the clip's end, for states that do not loop as well.
    current.time = from + deltaTime * current.stateSpeed;
    return DeliverEvents(layer, from, current.time);
}

// Event times t (+ k clip lengths when looping) with from <= time < to, in time order.
std::vector<Animator::DueEvent> Animator::DueEvents(const Controller::State& state, float from,
                                                    float to) const {
    std::vector<DueEvent> due;
    const float length = ClipLength(state);
    for (std::size_t i = 0; i < state.events.size(); ++i) {
        const float at = Mathf::Clamp(state.events[i].time, 0.0f, length);
        if (!state.loop) {
            // Including from but not to gives an event on the border of two updates to just one of
            // them. An event at the very end still comes due, as time runs on past it.
            if (from <= at && at < to) due.push_back({at, i});
            continue;
        }
        // Finds the first pass whose event is not before from. With length 2, an event at 0.5 and
        // from = 3, the ceiling of 1.25 is 2, which gives 4.5.
        float pass = std::max(0.0f, std::ceil((from - at) / length));
        // Corrects a pass that rounding in the division left one too low.
        if (at + pass * length < from) ++pass;
        for (int count = 0; at + pass * length < to; ++pass, ++count) {
            // Bounds the work when a long frame meets a very short clip. The limit counts for each
            // event separately.
            if (count == MAX_EVENT_PASSES_PER_FRAME) {
                Warn("state '" + state.name + "' looped too often in one frame; further events dropped");
                break;
            }
            due.push_back({at + pass * length, i});
        }
    }
    // Stable, so events due at the same time are sent in the order the state lists them.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueEvent& a, const DueEvent& b) { return a.time < b.time; });
    return due;
}

// Handlers can destroy this animator, rebind it or switch its state, so both are checked after
// each event. Remaining events of a replaced state are dropped, and only destruction returns
// false.
bool Animator::DeliverEvents(std::size_t layer, float from, float to) {
    if (!runtime.layers[layer].stateHasEvents) return true;
    const std::vector<DueEvent> due = DueEvents(StateOf(layer), from, to);
    const std::uint64_t generation = runtime.layers[layer].generation;
    const Ref<Animator> self(this);
    for (const DueEvent& event : due) {
        // A copy: the handler may rebind the controller under us.
        const Controller::Event data = StateOf(layer).events[event.index];
        SendEvent(data);
        // Must precede the next check, since runtime is gone together with the animator.
        if (!self) return false;
        if (layer >= runtime.layers.size() || runtime.layers[layer].generation != generation) return true;
    }
    return true;
}

void Animator::SendEvent(const Controller::Event& event) {
    // Collected as Refs beforehand, because a handler may destroy components that are still
    // waiting for their turn.
    std::vector<Ref<Component>> receivers;
    for (Component* component : GetSceneObject().GetComponents<Component>())
        receivers.emplace_back(component);
    bool received = false;
    for (const Ref<Component>& receiver : receivers) {
        if (!receiver) continue;
        // Looked up by the component's dynamic type. Each live component whose type has the method
        // is called, not just the first.
        const ComponentType* type = TypeRegistry::Instance().Find(typeid(*receiver.Get()));
        const MethodInfo* method = type ? type->FindMethod(event.functionName) : nullptr;
        if (!method) continue;
        received = true;
        method->invoke(*receiver, ArgumentFor(method->arg, event));
    }
    if (!received)
        Log::Error("'" + GetSceneObject().GetName() + "' AnimationEvent '" + event.functionName +
                   "' has no receiver");
}

void Animator::TakeTransition(std::size_t layer) {
    LayerState& current = runtime.layers[layer];
    if (current.state < 0) return;
    for (const ResolvedTransition& transition : current.transitions) {
        if (!CanFire(layer, transition)) continue;
        // Uses up only the triggers this transition tests; others stay set. The index cannot be -1
        // here, since Holds would have stopped the transition.
        for (const ResolvedCondition& c : transition.conditions)
            if (runtime.parameters[c.parameter].type == AnimatorParameterType::Trigger)
                runtime.parameters[c.parameter].boolValue = false;
        SwitchState(layer, transition.to, 0);
        return;
    }
    // Nothing could fire, so the search is not repeated until the counter moves, unless an exit
    // time may still be reached.
    if (!current.exitTimeMatters) current.restingAt = changes;
}

bool Animator::CanFire(std::size_t layer, const ResolvedTransition& transition) const {
    const int state = runtime.layers[layer].state;
    if (transition.from != ANY && transition.from != state) return false;
    // Without this, an any-state transition whose bool stays true would restart its target on each
    // update.
    if (transition.from == ANY && transition.to == state && !transition.canTransitionToSelf) return false;
    if (transition.hasExitTime && !ExitTimeReached(layer, transition.exitTime)) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const ResolvedCondition& c) { return Holds(c); });
}

// For a looping state with exitTime below 1, the exit point recurs in every pass.
bool Animator::ExitTimeReached(std::size_t layer, float exitTime) const {
    const LayerState& current = runtime.layers[layer];
    const Controller::State& state = StateOf(layer);
    const float length = ClipLength(state);
    const float now = current.time / length;
    // Here the exit time counts total clip lengths, so 2.5 is reached halfway through the third
    // pass of a looping state.
    if (!state.loop || exitTime >= 1) return now >= exitTime;
    const float before = current.previousTime / length;
    // The first exit point not before the previous update. With exitTime 0.75, a step from 1.7 to
    // 2.1 has its point at 1.75 and passes, although the current fraction is only 0.1.
    float point = std::floor(before) + exitTime;
    if (point < before) point += 1;
    return now - std::floor(now) >= exitTime || point <= now;
}

bool Animator::Holds(const ResolvedCondition& condition) const {
    if (condition.parameter < 0) return false;
    const ParameterValue& p = runtime.parameters[condition.parameter];
    // Values are compared as floats whatever the type, with bools and triggers as 1 or 0, so If on
    // an Int means nonzero.
    const float value = p.type == AnimatorParameterType::Float ? p.floatValue
                        : p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue)
                                                               : (p.boolValue ? 1.0f : 0.0f);
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value != 0;
    case AnimatorConditionMode::IfNot:
        return value == 0;
    case AnimatorConditionMode::Greater:
        return value > condition.threshold;
    case AnimatorConditionMode::Less:
        return value < condition.threshold;
    case AnimatorConditionMode::Equals:
        return value == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return value != condition.threshold;
    }
    return false;
}

void Animator::Warn(const std::string& text) const {
    Log::Warning("Animator on '" + GetSceneObject().GetName() + "': " + text);
}

} // namespace gatecrash::platform
