/*
 * Plays a collection effect once on start: the child images burst out to random points, then each
 * flies to the currency's icon after a short pause. The bursts form one sequence, whose end may
 * trigger a delayed reload. The flights to the icon start from each burst's own callback and are
 * not part of that sequence.
 */
#include "currency/UICoinsCollecteAnimation.h"

#include "currency/CurrencyManager.h"
#include "currency/CurrencyManagers.h"
#include "flow/UIManager.h"
#include "platform/core/Core.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

using platform::Ease;
using platform::Log;
using platform::RectTransform;
using platform::TweenShortcutsVisuals;

namespace {
const auto registration =
    platform::ComponentRegistration<UICoinsCollecteAnimation>("UICoinsCollecteAnimation");

constexpr float BURST_DISTANCE = 500.0f;
constexpr float FLIGHT_PAUSE = 0.25f;
constexpr float FLIGHT_SECONDS = 0.8f;

// The icon is tested and its position read when the burst ends; without an icon the image stays
// where the burst left it.
void FlyToIcon(RectTransform& image, const platform::Ref<platform::Image>& icon) {
    if (!icon) return;
    TweenShortcutsVisuals::Move(image, icon->GetTransform().Position(), FLIGHT_SECONDS)
        .SetDelay(FLIGHT_PAUSE)
        .SetEase(Ease::InOutCubic);
}
} // namespace

void UICoinsCollecteAnimation::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "currencyType", currencyType);
    Field(v, "reloadAfterFinish", reloadAfterFinish);
    Field(v, "delay", delay);
    Field(v, "coinsImages", coinsImages);
}

// A missing manager or icon only costs the second flight; the bursts and the optional reload still
// run.
void UICoinsCollecteAnimation::OnStart() {
    CurrencyManager* manager = ManagerOf(currencyType);
    platform::Ref<platform::Image> icon = manager ? manager->img : nullptr;
    if (!icon) Log::Warning("UICoinsCollecteAnimation: no icon for " + CurrencyName(currencyType) + ".");
    // Replaces whatever list the scene data supplied with the current children.
    CollectChildren();
    platform::Sequence sequence = platform::Tweens::NewSequence();
    bool first = true;
    for (auto& image : coinsImages) {
        const platform::Vector2 u = platform::Random::InsideUnitCircle();
        const float duration = platform::Random::Range(0.25f, 0.65f);
        // The random point lies in a disc of radius 500 around the image: (0.6, -0.2) moves it by
        // (300, -100).
        const platform::Vector3 end = image->GetTransform().Position() +
                                      platform::Vector3{u.x * BURST_DISTANCE, u.y * BURST_DISTANCE, 0};
        platform::Ref<RectTransform> flying = image;
        auto burst = TweenShortcutsVisuals::Move(*image, end, duration)
                         .SetEase(Ease::InOutCubic)
                         .OnComplete([flying, icon] {
                             if (flying) FlyToIcon(*flying.Get(), icon);
                         });
        // The first burst is appended and the others joined to it, so all run side by side and the
        // sequence lasts as long as the longest, at most 0.65 seconds.
        if (first)
            sequence.Append(burst);
        else
            sequence.Join(burst);
        first = false;
    }
    platform::Ref<UICoinsCollecteAnimation> self = this;
    sequence.OnComplete([self] {
        if (self) self->OnBurstsOver();
    });
}

void UICoinsCollecteAnimation::CollectChildren() {
    coinsImages.clear();
    for (int i = 0; i < GetTransform().ChildCount(); ++i)
        if (auto* rect = GetTransform().GetChild(i).GetComponent<RectTransform>())
            coinsImages.emplace_back(rect);
}

void UICoinsCollecteAnimation::OnBurstsOver() {
    if (!reloadAfterFinish) return;
    // With the default delay of 1 the reload comes 2 seconds after the last burst, which leaves
    // room for the 1.05 seconds of pause and flight.
    StartRoutine(MyTools::Wait(delay + 1.0f, [] {
        if (UIManager* ui = UIManager::inst())
            ui->ReloadGame();
        else
            Log::Warning("UICoinsCollecteAnimation: no UIManager; the level is not reloaded.");
    }));
}

} // namespace gatecrash
