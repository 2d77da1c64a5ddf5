/*
 * Converts byte channels to floats, so 255 becomes exactly 1.
 */
#include "platform/math/Color32.h"

#include "platform/math/Color.h"

namespace gatecrash::platform {

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace gatecrash::platform
