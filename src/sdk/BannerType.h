/*
 * Lists the banner kinds a configuration can choose, with their names for reflection.
 */
#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::QELSDK {

enum class BannerType { Banner = 0, SmartBanner = 1, Adaptive = 2 };

} // namespace gatecrash::QELSDK

GATECRASH_ENUM_NAMES(gatecrash::QELSDK::BannerType, {"Banner", 0}, {"SmartBanner", 1}, {"Adaptive", 2});
