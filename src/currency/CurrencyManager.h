#pragma once

#include "currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace gatecrash {

namespace platform {
class Image;
class RectTransform;
struct Vector2;
class Text;
} // namespace platform

class ObjectPooler;

// Holds one currency's total, keeps it in prefs, shows it on labels and gives feedback on every change. Each
// concrete manager loads and shows its total on creation and then publishes itself.
class CurrencyManager : public platform::Component {
public:
    int count = 0;
    int minItemValue = 1;
    int maxItemCount = 10;
    CurrencyType currencyType = CurrencyType::Coin;
    std::string currencyEffectNameInPool = "CurrencyUIEffect";
    std::string sign = "$";
    platform::Ref<platform::Image> img;
    std::vector<platform::Ref<platform::Text>> countText;
    platform::Ref<ObjectPooler> op;
    // A pickup's amount, raised when it is taken (before its total changes).
    platform::Event<int> OnPickup;

    int Count() const { return count; }
    // Full pickup feedback; the total changes 1 second later, when the marker arrives.
    int AddValue(int amount, const platform::Vector3& worldPos);
    int AddValue(int amount, bool anim, float delay);
    int SubValue(int amount);

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override = 0;
    void OnStart() override;
    // A counting run stopped with the object must not block the next one.
    void OnDisable() override { isAnim = false; }

protected:
    // Load, show and store the total; concrete managers publish themselves afterwards.
    void InitCurrency();

private:
    bool isAnim = false;

    void UpdateCurrencyUIText(int amount, bool anim);
    void Save();
    void Load();
    void Apply(int amount, bool anim);
    void ShowOnLabels(int value);
    void PunchIcon();
    void FlyMarker(int amount, const platform::Vector3& worldPos);
    // A marker from the pool; null (nothing kept out of the pool) when the pool gives none with a rectangle.
    platform::RectTransform* SpawnMarker();
    // Turns, sizes and moves the marker onto the icon in one second.
    void FlyTo(platform::RectTransform& marker, platform::RectTransform& icon, const platform::Vector2& size);
    // Back to the pool, reset for the next flight.
    void ReturnMarker(platform::RectTransform& marker, const platform::Vector2& size);
    platform::Routine CountingRun(int amount);
};

} // namespace gatecrash
