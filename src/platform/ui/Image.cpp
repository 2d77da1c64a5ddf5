/*
 * Registers Image, with SetFillAmount callable by name, and keeps its fill amount within 0 to 1.
 */
#include "platform/ui/Image.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace gatecrash::platform {
namespace {

const auto registration =
    ComponentRegistration<Image>("Image").Method("SetFillAmount", &Image::SetFillAmount);

} // namespace

void Image::SetFillAmount(float value) {
    fillAmount = Mathf::Clamp01(value);
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "fillAmount", fillAmount);
    Field(v, "round", round);
    // The visitor may have written the field directly, bypassing SetFillAmount; 1.5 becomes 1
    // here.
    fillAmount = Mathf::Clamp01(fillAmount);
}

} // namespace gatecrash::platform
