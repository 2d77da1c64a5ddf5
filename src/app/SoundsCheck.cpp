/*
 * Builds a sound bank from the content folder's sounds.json and discards it, because only the
 * problems reported along the way matter.
 */
#include "app/SoundsCheck.h"

#include "platform/audio/SoundBank.h"
#include "platform/data/JsonFile.h"

#include <nlohmann/json.hpp>

namespace gatecrash {

void CheckSounds(const std::filesystem::path& contentRoot) {
    const std::filesystem::path file = contentRoot / "resources" / "sounds.json";
    if (!std::filesystem::exists(file)) return;
    if (const std::optional<nlohmann::json> data = platform::JsonFile::Read(file))
        platform::SoundBank::FromJson(*data);
}

} // namespace gatecrash
