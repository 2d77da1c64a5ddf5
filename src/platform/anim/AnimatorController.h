#pragma once

#include "platform/anim/AnimatorConditionMode.h"
#include "platform/anim/AnimatorParameterType.h"

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

// The data of an animation controller: named parameters and layers of states joined by transitions. Nothing
// here draws poses; a state is a clip of a given length whose time runs and whose events fire.
struct AnimatorController {
    // Source name of transitions that may leave whatever state is current.
    static constexpr std::string_view ANY_STATE = "Any State";

    struct Parameter {
        std::string name{};
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;

        void Reflect(FieldVisitor& v);
    };

    struct Condition {
        std::string parameter{};
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;

        void Reflect(FieldVisitor& v);
    };

    // At `time` seconds into the clip, calls `functionName` on the components of the animator's object. The
    // argument handed over is the one matching the kind of the registered method (a bool method gets
    // intParameter != 0; an object method gets none).
    struct Event {
        float time = 0;
        std::string functionName{};
        int intParameter = 0;
        float floatParameter = 0;
        std::string stringParameter{};

        void Reflect(FieldVisitor& v);
    };

    // Fires when every condition holds and, with hasExitTime, the source state's normalized time has reached
    // exitTime (for a looping state with exitTime below 1: that point of every loop). Nothing blends poses,
    // so the switch is instantaneous whatever `duration` says; the value is kept for a renderer.
    struct Transition {
        std::string from{}; // a state name or ANY_STATE
        std::string to{};
        std::vector<Condition> conditions{};
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        bool canTransitionToSelf = false; // ANY_STATE transitions only

        void Reflect(FieldVisitor& v);
    };

    // A length of 0 or less runs like an empty state: one second.
    struct State {
        std::string name{};
        float length = 1;
        float speed = 1;
        bool loop = false;
        std::vector<Event> events{};

        void Reflect(FieldVisitor& v);
    };

    struct Layer {
        std::string name = "Base Layer";
        std::string defaultState{}; // empty: the first state
        std::vector<State> states{};
        std::vector<Transition> transitions{};

        void Reflect(FieldVisitor& v);
    };

    std::vector<Parameter> parameters{};
    std::vector<Layer> layers{};

    void Reflect(FieldVisitor& v);
};

} // namespace gatecrash::platform
