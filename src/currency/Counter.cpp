/*
 * Shows a run of numbers by staggering tweens over labels made in advance. The first OnEnable
 * builds the labels, hidden and at zero scale; Play then gives each one a delay by its index and
 * starts a timer that fires OnCounterFinish.
 */
#include "currency/Counter.h"

#include "platform/core/Core.h"
#include "platform/data/Instantiate.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "toolkit/MyTools.h"

#include <cstdlib>
#include <string>

namespace gatecrash {

using platform::Text;

namespace {
const auto registration = platform::ComponentRegistration<Counter>("Counter").Method("Play", &Counter::Play);

constexpr float GROW_SECONDS = 0.75f;
// Fading begins 0.25 seconds before the growth ends, so the two overlap.
constexpr float FADE_AFTER = 0.5f;
constexpr float FADE_SECONDS = 1.0f;
// The last number's time on screen before the run counts as over.
constexpr float LAST_NUMBER_SECONDS = 1.0f;
} // namespace

void Counter::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "from", from);
    Field(v, "to", to);
    Field(v, "timeSpace", timeSpace);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "countTemplate", countTemplate);
    Field(v, "OnCounterFinish", OnCounterFinish);
    Field(v, "countGos", countGos);
}

void Counter::OnEnable() {
    if (!isInit) BuildLabels();
    // Despite its name, playOnAwake starts a run each time the component is enabled.
    if (playOnAwake) Play();
}

int Counter::Steps() const {
    return std::abs(to - from);
}

void Counter::BuildLabels() {
    // Set before the template check, so a bad template is reported once and not on every enable.
    isInit = true;
    if (!countTemplate || !countTemplate->GetComponent<Text>())
        return platform::Log::Error("Counter: the count template has no text label; no numbers are shown.");
    const int step = to > from ? 1 : (to < from ? -1 : 0);
    countGos.clear();
    // The bound is inclusive: 3 to 0 gives the four labels 3, 2, 1, 0, and equal ends give one.
    for (int k = 0; k <= Steps(); ++k) {
        platform::SceneObject& label = platform::Instantiate(*countTemplate, &GetTransform());
        Text* text = label.GetComponent<Text>();
        text->SetText(std::to_string(from + k * step));
        label.SetActive(false);
        label.GetTransform().SetLocalScale(platform::Vector3{0, 0, 0});
        countGos.emplace_back(text);
    }
}

void Counter::Play() {
    for (std::size_t k = 0; k < countGos.size(); ++k) {
        Text* text = countGos[k].Get();
        // A missing label is skipped, but its time slot remains.
        if (!text) continue;
        const float start = timeSpace * static_cast<float>(k);
        text->GetSceneObject().SetActive(true);
        platform::Tweens::Scale(text->GetTransform(), 1.0f, GROW_SECONDS).SetDelay(start);
        platform::TweenShortcutsVisuals::Fade(*text, 0.0f, FADE_SECONDS).SetDelay(start + FADE_AFTER);
    }
    // Counted from the range, not the labels, so the event comes even with none. For 0 to 3 and
    // timeSpace 1 the last label starts at 3 and the event fires at 4.
    const float finish = timeSpace * static_cast<float>(Steps()) + LAST_NUMBER_SECONDS;
    StartRoutine(MyTools::Wait(finish, [this] { OnCounterFinish.Invoke(); }));
}

} // namespace gatecrash
