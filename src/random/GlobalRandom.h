#pragma once

#include "random/IRandomType.h"

#include <optional>
#include <string>

namespace gatecrash {

// Declared for a source that would draw on the engine's global generator directly. Only construction and
// Delete work; every other operation throws platform::NotImplemented and changes nothing.
class GlobalRandom : public IRandomType {
public:
    static constexpr const char* SAVE_KEYWORD = "RuRezGlobalRandom";

    GlobalRandom() = default;
    // Only stores the details and the tag.
    GlobalRandom(const std::string& tag, const RandomDetails& randomDetails, bool reCreateIfExists);

    void Initialize(const std::string& tag, const RandomDetails& randomDetails,
                    bool reCreateIfExists) override;
    void Save() override;
    void ForceSave(std::optional<int> customCurrentIndex = std::nullopt) override;
    void Clear() override;
    int GetInitialValue(bool save) override;
    int GetValue(bool next) override;
    void SetMinMax(int min, int max) override;
    void SetUniqueValue(bool value) override;
    void SetAutoSaveValue(bool value) override;
    void SetValues(const RandomDetails& randomDetails) override;
    void Delete() override;
};

} // namespace gatecrash
