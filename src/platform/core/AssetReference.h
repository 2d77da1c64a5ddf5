#pragma once

#include <string>

namespace gatecrash::platform {

// Names a template for the asset bundle loader.
struct AssetReference {
    std::string bundle;
    std::string asset;

    bool IsEmpty() const { return bundle.empty() && asset.empty(); }
    bool operator==(const AssetReference&) const = default;
};

} // namespace gatecrash::platform
