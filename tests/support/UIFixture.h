#pragma once

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

namespace gatecrash::testing {

// Feeds `input` from a fresh, empty script; answers the script for the test to fill.
inline platform::ScriptedInput& ScriptInput(platform::InputSystem& input) {
    auto backend = std::make_unique<platform::ScriptedInput>();
    platform::ScriptedInput& script = *backend;
    input.SetBackend(std::move(backend));
    return script;
}

// An engine with a scripted pointer, plus builders for canvases and rectangles. Pointer helpers deliver their
// event in the next frame and step it.
class UIFixture : public EngineFixture {
protected:
    UIFixture() : input(platform::InputSystem::Install(Engine())), script(&ScriptInput(input)) {}

    platform::Canvas& MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        auto& canvas = Create(name).AddComponent<platform::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rectangle under `parent` with both anchors and the pivot at `anchor`.
    platform::RectTransform& MakeRect(platform::Component& parent, platform::Vector2 anchor,
                                      platform::Vector2 anchoredPosition, platform::Vector2 size,
                                      const std::string& name = "Rect") {
        auto& rect = Create(name, &parent.GetTransform()).AddComponent<platform::RectTransform>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition(anchoredPosition);
        rect.SetSizeDelta(size);
        return rect;
    }

    void Send(platform::InputEvent event) {
        script->AtFrame(0, std::move(event));
        Step();
    }
    void Down(platform::Vector2 at) {
        Send(platform::InputEvent::Pointer(platform::InputEventKind::PointerDown, at));
    }
    void MoveTo(platform::Vector2 at) {
        Send(platform::InputEvent::Pointer(platform::InputEventKind::PointerMove, at));
    }
    void Up(platform::Vector2 at) {
        Send(platform::InputEvent::Pointer(platform::InputEventKind::PointerUp, at));
    }

    platform::InputSystem& input;
    platform::ScriptedInput* script = nullptr;
};

} // namespace gatecrash::testing
