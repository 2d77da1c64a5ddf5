#include "flow/HandPointer.h"

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace gatecrash {

using platform::Image;
using platform::Input;
using platform::Tweens;
using platform::TweenShortcutsVisuals;

namespace {
const auto registration = platform::ComponentRegistration<HandPointer>("HandPointer");

void FadeOutRipple(Image& ripple) {
    TweenShortcutsVisuals::Fade(ripple, 0, HandPointer::RIPPLE_FADE_SECONDS)
        .SetDelay(HandPointer::RIPPLE_HOLD_SECONDS)
        .OnComplete([&ripple] { ripple.GetSceneObject().SetActive(false); });
}

Image* ChildImage(platform::Transform& parent, int index) {
    return parent.GetChild(index).GetSceneObject().GetComponent<Image>();
}
} // namespace

void HandPointer::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "handImg", handImg);
    Field(v, "pointImg", pointImg);
    Field(v, "showAlways", showAlways);
    Field(v, "editorOnly", editorOnly);
}

bool HandPointer::FindImages() {
    platform::Transform& transform = GetTransform();
    if (transform.ChildCount() >= 2) {
        pointImg = ChildImage(transform, 0);
        handImg = ChildImage(transform, 1);
    }
    if (handImg && pointImg) return true;
    platform::Log::Error("HandPointer: needs a ripple image as child 0 and a hand image as child 1");
    SetEnabled(false);
    return false;
}

void HandPointer::OnStart() {
    if (!FindImages()) return;
    pointImg->GetSceneObject().SetActive(false);
    handImg->SetEnabled(showAlways);
    if (editorOnly) GetSceneObject().SetActive(false);
}

void HandPointer::OnUpdate() {
    if (Input::GetPointerDown()) Press();
    if (Input::GetPointerUp()) Release();
    if (isClicked || showAlways) FollowPointer();
}

void HandPointer::FollowPointer() {
    GetTransform().SetPosition(Input::PointerPosition().ToVector3());
}

void HandPointer::Press() {
    isClicked = true;
    handImg->SetEnabled(true);
    // A hidden hand still sits where the last tap was; the ripple belongs where this one is.
    FollowPointer();
    PlaceRipple();
    Image& ripple = *pointImg;
    platform::Transform& rippleTransform = ripple.GetTransform();
    // Completing the previous ripple's tweens may queue its fade-out; the second kill drops it. The start
    // values are set after the completion so it cannot overwrite them.
    Tweens::Kill(ripple, true);
    Tweens::Kill(rippleTransform, true);
    Tweens::Kill(ripple);
    rippleTransform.SetLocalScale(platform::Vector3::One() * RIPPLE_START_SCALE);
    platform::Color color = ripple.color;
    color.a = RIPPLE_START_ALPHA;
    ripple.color = color;
    ripple.GetSceneObject().SetActive(true);
    Tweens::Scale(rippleTransform, 1.0f, RIPPLE_GROW_SECONDS);
    TweenShortcutsVisuals::Fade(ripple, 1, RIPPLE_GROW_SECONDS).OnComplete([&ripple] {
        FadeOutRipple(ripple);
    });
}

// The ripple starts at the pointer and is then left behind in the pointer's parent, where the tap happened.
void HandPointer::PlaceRipple() {
    platform::SceneObject& ripple = pointImg->GetSceneObject();
    platform::Transform& rippleTransform = ripple.GetTransform();
    ripple.SetActive(false);
    rippleTransform.SetParent(&GetTransform());
    rippleTransform.SetAsFirstSibling();
    rippleTransform.SetLocalPosition(platform::Vector3::Zero());
    rippleTransform.SetParent(GetTransform().Parent(), true);
}

void HandPointer::Release() {
    isClicked = false;
    handImg->SetEnabled(showAlways);
}

} // namespace gatecrash
