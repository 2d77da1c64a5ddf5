/*
 * Keeps a currency total, stores it in prefs and shows each change on the labels and icon.
 * AddValue and SubValue end in Apply, which changes count and then calls UpdateCurrencyUIText to
 * save, punch the icon and either set the labels at once or count them up or down. The pickup
 * overload also raises OnPickup and launches a pooled marker, delaying the total by the length of
 * the flight so that both land together. The pool reference is taken in OnStart, so markers can
 * fly only after that.
 */
#include "currency/CurrencyManager.h"

#include "flow/CameraManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepOnScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "toolkit/MyTools.h"
#include "toolkit/ObjectPooler.h"

#include <cstdlib>

namespace gatecrash {

using platform::Log;
using platform::RectTransform;
using platform::Tweens;
using platform::TweenShortcutsVisuals;
using platform::Vector2;
using platform::Vector3;

namespace {
// Shared by the marker's tweens and the delay before the total changes, so the two stay in step.
constexpr float FLIGHT_SECONDS = 1.0f;
const Vector2 CENTRE{0.5f, 0.5f};

// The marker sits three levels above the icon (the canvas that holds the icon's panel), or on the icon's
// topmost ancestor when the icon sits higher up.
platform::Transform& MarkerHolder(platform::Transform& icon) {
    platform::Transform* holder = &icon;
    for (int i = 0; i < 3 && holder->Parent(); ++i)
        holder = holder->Parent();
    return *holder;
}

// A marker without a label still flies; only the text is missing.
void SetMarkerLabel(platform::SceneObject& marker, int amount) {
    platform::Transform* first = marker.GetTransform().ChildOrNull(0);
    platform::Text* label = first ? first->GetComponent<platform::Text>() : nullptr;
    if (label)
        label->SetText("+" + std::to_string(amount));
    else
        Log::Warning("CurrencyManager: the marker's first child has no text label.");
}

} // namespace

void CurrencyManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "count", count);
    Field(v, "minItemValue", minItemValue);
    Field(v, "maxItemCount", maxItemCount);
    Field(v, "currencyType", currencyType);
    Field(v, "currencyEffectNameInPool", currencyEffectNameInPool);
    Field(v, "sign", sign);
    Field(v, "img", img);
    Field(v, "countText", countText);
    Field(v, "op", op);
}

// Amount 0 with animation on takes CountingRun's short branch, which writes the labels once. On a
// first run there is no stored value, so 0 is shown and written to prefs.
void CurrencyManager::InitCurrency() {
    Load();
    UpdateCurrencyUIText(0, true);
}

void CurrencyManager::OnStart() {
    op = ObjectPooler::init();
}

// Returns the total before this pickup, because the amount is applied only when the flight time is
// over.
int CurrencyManager::AddValue(int amount, const Vector3& worldPos) {
    OnPickup(amount);
    FlyMarker(amount, worldPos);
    return AddValue(amount, false, FLIGHT_SECONDS);
}

// With a delay the returned count doesn't include the amount yet; without one it does.
int CurrencyManager::AddValue(int amount, bool anim, float delay) {
    if (delay > 0)
        StartRoutine(MyTools::Wait(delay, [this, amount, anim] { Apply(amount, anim); }));
    else
        Apply(amount, anim);
    return count;
}

int CurrencyManager::SubValue(int amount) {
    Apply(-amount, true);
    return count;
}

// count must change first: UpdateCurrencyUIText saves it, and CountingRun works out its starting
// number as count - amount.
void CurrencyManager::Apply(int amount, bool anim) {
    count = platform::Mathf::SaturatingAdd(count, amount);
    UpdateCurrencyUIText(amount, anim);
}

// Purely visual. If something is missing it warns and returns, and the total still changes because
// AddValue schedules that separately.
void CurrencyManager::FlyMarker(int amount, const Vector3& worldPos) {
    platform::Camera* camera = CameraManager::_camera.Get();
    auto* icon = img ? img->GetComponent<RectTransform>() : nullptr;
    // The pool is asked only once camera and icon are known, so an early return never strands a
    // marker.
    RectTransform* marker = camera && icon ? SpawnMarker() : nullptr;
    if (!marker) {
        Log::Warning("CurrencyManager: no camera, icon or marker; +" + std::to_string(amount) +
                     " arrives without a marker.");
        return;
    }
    const Vector3 v = camera->WorldToViewportPoint(worldPos);
    marker->GetTransform().SetParent(&MarkerHolder(icon->GetTransform()), false);
    // Drawn first, under the counter, so its digits stay readable while markers land.
    marker->GetTransform().SetAsFirstSibling();
    SetMarkerLabel(marker->GetSceneObject(), amount);
    // A reused marker may still carry tweens. Rotation runs on the transform, size and movement on
    // the rectangle, so both targets are cleared before the size is read.
    Tweens::Kill(*marker);
    Tweens::Kill(marker->GetTransform());
    // Remembered before the flight resizes the marker to the icon, so that ReturnMarker can
    // restore it.
    const Vector2 size = marker->SizeDelta();
    // Viewport coordinates serve directly as anchors: a pickup at (0.25, 0.75) pins the marker a
    // quarter across and three quarters up its parent.
    marker->SetAnchorMin(Vector2{v.x, v.y});
    marker->SetAnchorMax(Vector2{v.x, v.y});
    // The pool's own frame left the marker an offset when it was moved under the canvas: start it at the pickup.
    marker->SetAnchoredPosition(Vector2{0, 0});
    // A pickup at or past the screen's edge starts its marker just inside it, when the marker asks for that.
    if (auto* keep = marker->GetComponent<platform::KeepOnScreen>()) keep->Apply();
    FlyTo(*marker, *icon, size);
}

RectTransform* CurrencyManager::SpawnMarker() {
    platform::SceneObject* marker = op ? op->SpawnFromPool(currencyEffectNameInPool) : nullptr;
    auto* rect = marker ? marker->GetComponent<RectTransform>() : nullptr;
    // An object without a rectangle can't fly, so it goes straight back.
    if (marker && !rect) op->ReturnToPool(*marker, currencyEffectNameInPool, false, true);
    return rect;
}

// Three linear tweens of equal length end together, so the move's completion alone can hand the
// marker back. The icon's position, size and rotation are read once here; an icon that moves later
// isn't followed.
void CurrencyManager::FlyTo(RectTransform& marker, RectTransform& icon, const Vector2& size) {
    Tweens::Rotate(marker.GetTransform(), icon.GetTransform().Rotation(), FLIGHT_SECONDS)
        .SetEase(platform::Ease::Linear);
    TweenShortcutsVisuals::SizeDelta(marker, icon.SizeDelta(), FLIGHT_SECONDS)
        .SetEase(platform::Ease::Linear);
    // The callback runs a second later, so it holds references it can test instead of raw
    // pointers.
    platform::Ref<RectTransform> flying = &marker;
    platform::Ref<CurrencyManager> self = this;
    TweenShortcutsVisuals::Move(marker, icon.GetTransform().Position(), FLIGHT_SECONDS)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self, flying, size] {
            if (self && flying) self->ReturnMarker(*flying.Get(), size);
        });
}

// Undoes what FlyMarker and FlyTo changed: size, rotation, anchors and offset. Without this the
// next flight would start at the icon's size and take that as the size to restore.
void CurrencyManager::ReturnMarker(RectTransform& marker, const Vector2& size) {
    if (op) op->ReturnToPool(marker.GetSceneObject(), currencyEffectNameInPool, false, true);
    marker.SetSizeDelta(size);
    marker.GetTransform().SetRotation(platform::Quaternion::Identity());
    marker.SetAnchorMin(CENTRE);
    marker.SetAnchorMax(CENTRE);
    marker.SetAnchoredPosition(Vector2{0, 0});
}

void CurrencyManager::UpdateCurrencyUIText(int amount, bool anim) {
    Save();
    PunchIcon();
    // No second run starts while one is counting: the active run reads count again at every step
    // and heads for the new total.
    if (!anim)
        ShowOnLabels(count);
    else if (!isAnim)
        StartRoutine(CountingRun(amount));
}

void CurrencyManager::PunchIcon() {
    if (!img) return;
    platform::Transform& icon = img->GetTransform();
    // Clearing the running punch and resetting the scale keeps quick successive changes from
    // adding up to a distorted icon.
    Tweens::Kill(icon, true);
    icon.SetLocalScale(Vector3{1, 1, 1});
    if (!Tweens::IsTweening(icon))
        Tweens::PunchScale(icon, Vector3{0.15f, 0.2f, 0}, 0.08f, 2, 10).SetEase(platform::Ease::InBounce);
}

// The sign follows the number, so 25 with "$" reads "25$". Empty label slots are skipped.
void CurrencyManager::ShowOnLabels(int value) {
    const std::string shown = std::to_string(value) + sign;
    for (auto& label : countText)
        if (label) label->SetText(shown);
}

// Steps the labels by one towards count, waiting 1/diff seconds after each step, so it slows near
// the end. Going from 7 to 10 shows 8, 9 and 10 with waits of 1/3, 1/2 and 1 second.
platform::Routine CurrencyManager::CountingRun(int amount) {
    int current = count - amount;
    int diff = amount;
    if (amount == 0) {
        ShowOnLabels(current);
        co_return;
    }
    isAnim = true;
    while (current != count && diff != 0) {
        // Measured afresh on each pass, so a gain or loss during the run changes the remaining
        // distance and, if needed, the direction.
        diff = count - current;
        current += diff > 0 ? 1 : -1;
        ShowOnLabels(current);
        co_await MyTools::WaitForSeconds(1.0f / static_cast<float>(std::abs(diff)));
    }
    // Cleared only after the final wait; a change made during that wait is caught by the loop
    // condition, not lost.
    isAnim = false;
}

void CurrencyManager::Save() {
    platform::Prefs::SetInt(CurrencyName(currencyType), count);
}

// A key that was never stored reads as 0.
void CurrencyManager::Load() {
    count = platform::Prefs::GetInt(CurrencyName(currencyType), 0);
}

} // namespace gatecrash
