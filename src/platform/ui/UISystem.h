#pragma once

#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace gatecrash::platform {

class Engine;
class InputSystem;
class SceneObject;

// Routes the frame's pointer events to UI handlers, right after input is polled. A press goes to the
// front-most object under the pointer (see Raycast) and the nearest handler of each event kind from it up
// through its parents; the release goes to the pressed handler, a click follows when the release lands on the
// same click handler, and a drag begins once the pointer has moved DRAG_THRESHOLD pixels from the press.
class UISystem {
public:
    static constexpr float DRAG_THRESHOLD = 10;

    // Adds the service (after the input module, so it sees each frame's events) once; later calls answer it.
    static UISystem& Install(Engine& engine);
    explicit UISystem(Engine& engine) : engine(engine) {}

    // The front-most active object under the screen point that catches presses: a raycast-target graphic or
    // an enabled pointer handler whose hit area holds the point. Root canvases are walked by sortingOrder,
    // then creation order, each depth first, so later canvases, later siblings and children are in front.
    SceneObject* Raycast(const Vector2& screenPoint) const;

private:
    struct Press {
        Ref<SceneObject> target; // takes down and up
        Ref<SceneObject> click;
        Ref<SceneObject> drag;
        Vector2 pressPosition;
        bool dragging = false;
    };
    void Dispatch(const std::vector<InputEvent>& events);
    void Down(const Vector2& position);
    void Move(const Vector2& position);
    void Up(const Vector2& position);

    Engine& engine;
    Press press;
    bool pressed = false;
    Vector2 pointer;
};

} // namespace gatecrash::platform
