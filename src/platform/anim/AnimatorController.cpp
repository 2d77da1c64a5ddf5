/*
 * Passes the data of an animation controller to a FieldVisitor, field by field, with each key
 * spelled like its member. The root hands over its parameters and layers, and each nested struct
 * has a Reflect of its own for its part of the tree. Nothing is checked or resolved here: state
 * and parameter names go through as plain text.
 */
#include "platform/anim/AnimatorController.h"

namespace gatecrash::platform {

void AnimatorController::Parameter::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "type", type);
    Field(v, "defaultFloat", defaultFloat);
    Field(v, "defaultInt", defaultInt);
    Field(v, "defaultBool", defaultBool);
}

void AnimatorController::Condition::Reflect(FieldVisitor& v) {
    Field(v, "parameter", parameter);
    Field(v, "mode", mode);
    Field(v, "threshold", threshold);
}

void AnimatorController::Event::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "functionName", functionName);
    Field(v, "intParameter", intParameter);
    Field(v, "floatParameter", floatParameter);
    Field(v, "stringParameter", stringParameter);
}

void AnimatorController::Transition::Reflect(FieldVisitor& v) {
    Field(v, "from", from);
    Field(v, "to", to);
    Field(v, "conditions", conditions);
    // exitTime goes to the visitor even when hasExitTime is false, so switching the flag off does
    // not drop the number.
    Field(v, "hasExitTime", hasExitTime);
    Field(v, "exitTime", exitTime);
    Field(v, "duration", duration);
    Field(v, "canTransitionToSelf", canTransitionToSelf);
}

void AnimatorController::State::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "length", length);
    Field(v, "speed", speed);
    Field(v, "loop", loop);
    Field(v, "events", events);
}

void AnimatorController::Layer::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    // An empty name passes through unchanged; it is not replaced by the first state here.
    Field(v, "defaultState", defaultState);
    Field(v, "states", states);
    Field(v, "transitions", transitions);
}

void AnimatorController::Reflect(FieldVisitor& v) {
    Field(v, "parameters", parameters);
    Field(v, "layers", layers);
}

} // namespace gatecrash::platform
