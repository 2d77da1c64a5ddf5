/*
 * Feeds a slider every frame with the progress of the asset bundle loader's initialization, and
 * with a full bar once that is done.
 */
#include "flow/LoadingScreen.h"

#include "platform/assets/AssetBundles.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/core/Core.h"
#include "platform/ui/Slider.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<LoadingScreen>("LoadingScreen");
} // namespace

void LoadingScreen::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "progressBar", progressBar);
}

void LoadingScreen::OnUpdate() {
    // Without a bar the method returns before it asks for the loader, so it does not call
    // Initialize either.
    if (!progressBar) return;
    platform::AssetBundles& bundles = platform::AssetBundles::Get();
    // While the loader initializes, asking again answers the running operation.
    const float progress = bundles.IsInitialized() ? 1.0f : bundles.Initialize(true)->Progress();
    progressBar->SetNormalizedValue(progress);
}

} // namespace gatecrash
