/*
 * Turns a frame's input events into calls on pointer handlers, following one press at a time.
 * Dispatch passes each event to Down, Move or Up. Down raycasts the canvases and records the
 * handlers it finds in `press`; Move and Up then work from that record, and the scene is searched
 * again only to decide whether a release is a click.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::platform {
namespace {

// A graphic catches a press only through a RectTransform on the same object, while a handler
// decides by its own HitTest and needs no graphic.
bool CatchesPress(const SceneObject& object, const Vector2& point) {
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsEnabled() || !graphic->raycastTarget) continue;
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect && rect->Contains(point)) return true;
    }
    for (const PointerHandler* handler : object.GetComponents<PointerHandler>())
        if (handler->IsEnabled() && handler->HitTest(point)) return true;
    return false;
}

// Each match overwrites `front`, so the last object visited wins. A child is tested even when the
// point misses its parent, but an inactive object cuts off its whole subtree.
void FindFrontMost(SceneObject& object, const Vector2& point, SceneObject*& front) {
    if (!object.ActiveInHierarchy()) return;
    if (CatchesPress(object, point)) front = &object;
    for (Transform* child : object.GetTransform().Children())
        FindFrontMost(child->GetSceneObject(), point, front);
}

bool HasHandler(const SceneObject& object, EventTriggerType type) {
    for (const PointerHandler* handler : object.GetComponents<PointerHandler>())
        if (handler->IsEnabled() && handler->Handles(type)) return true;
    return false;
}

SceneObject* NearestHandler(SceneObject* from, EventTriggerType type) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        if (HasHandler(t->GetSceneObject(), type)) return &t->GetSceneObject();
    return nullptr;
}

void Deliver(const Ref<SceneObject>& target, EventTriggerType type, const PointerEventData& data) {
    SceneObject* object = target.Get();
    if (!object) return;
    // Handlers may add or destroy components; call the ones present now, while they live.
    std::vector<Ref<PointerHandler>> handlers;
    for (PointerHandler* handler : object->GetComponents<PointerHandler>())
        if (handler->IsEnabled() && handler->Handles(type)) handlers.emplace_back(handler);
    for (const Ref<PointerHandler>& handler : handlers)
        if (PointerHandler* live = handler.Get()) live->OnPointerEvent(type, data);
}

} // namespace

UISystem& UISystem::Install(Engine& engine) {
    // Returning here also keeps a second hook from being added, which would dispatch the same
    // events twice.
    if (UISystem* installed = engine.TryService<UISystem>()) return *installed;
    InputSystem& input = InputSystem::Install(engine);
    UISystem& ui = engine.AddService(std::make_unique<UISystem>(engine));
    engine.AddHook(FramePhase::Input, [&ui, &input] { ui.Dispatch(input.FrameEvents()); });
    return ui;
}

SceneObject* UISystem::Raycast(const Vector2& screenPoint) const {
    SceneObject* front = nullptr;
    for (Canvas* canvas : Canvas::RootCanvases(engine.GetScene()))
        FindFrontMost(canvas->GetSceneObject(), screenPoint, front);
    return front;
}

void UISystem::Dispatch(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        const Vector2 position = event.hasPosition ? event.position : pointer;
        switch (event.kind) {
        case InputEventKind::PointerDown:
            Down(position);
            break;
        case InputEventKind::PointerMove:
            Move(position);
            break;
        case InputEventKind::PointerUp:
            Up(position);
            break;
        default:
            // Skips the assignment below, so other kinds of event leave `pointer` alone.
            continue;
        }
        // Updated only after the event is handled, because Move measures its delta from the
        // previous position.
        pointer = position;
    }
}

void UISystem::Down(const Vector2& position) {
    // A further PointerDown during a press is ignored, so the recorded handlers stay until the
    // release.
    if (pressed) return;
    pressed = true;
    SceneObject* hit = Raycast(position);
    SceneObject* down = NearestHandler(hit, EventTriggerType::PointerDown);
    SceneObject* click = NearestHandler(hit, EventTriggerType::PointerClick);
    // With no PointerDown handler the click handler becomes the target, and Deliver still passes
    // it only the kinds it handles. The record is complete before any handler runs.
    press = {down ? down : click, click, NearestHandler(hit, EventTriggerType::Drag), position, false};
    Deliver(press.target, EventTriggerType::PointerDown, {position, position, {}});
}

void UISystem::Move(const Vector2& position) {
    if (!pressed || position == pointer) return;
    const PointerEventData data{position, press.pressPosition, position - pointer};
    // A press at (0, 0) moved to (6, 8) has gone exactly 10 and starts the drag. That event sends
    // BeginDrag and then Drag; moving back afterwards does not end it.
    if (!press.dragging && press.drag && Vector2::Distance(position, press.pressPosition) >= DRAG_THRESHOLD) {
        press.dragging = true;
        Deliver(press.drag, EventTriggerType::BeginDrag, data);
    }
    if (press.dragging) Deliver(press.drag, EventTriggerType::Drag, data);
}

void UISystem::Up(const Vector2& position) {
    if (!pressed) return;
    // Delivers the last stretch of movement, and must come before `pressed` is cleared or Move
    // would return at once.
    Move(position);
    pressed = false;
    const PointerEventData data{position, press.pressPosition, {}};
    Deliver(press.target, EventTriggerType::PointerUp, data);
    // The raycast runs after the PointerUp handlers, so it sees their changes to the scene. A drag
    // does not rule out a click, which then precedes EndDrag.
    if (press.click && NearestHandler(Raycast(position), EventTriggerType::PointerClick) == press.click.Get())
        Deliver(press.click, EventTriggerType::PointerClick, data);
    if (press.dragging) Deliver(press.drag, EventTriggerType::EndDrag, data);
}

} // namespace gatecrash::platform
