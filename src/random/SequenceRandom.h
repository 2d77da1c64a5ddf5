#pragma once

#include "random/StoredRandom.h"

#include <optional>
#include <string>

namespace gatecrash {

// A source without a generator: within a run the k-th request yields start + k × stride brought back into
// the range; each commit moves the stored start by one, and each time the start wraps the stored stride
// grows by one (back to 1 past max − 1).
class SequenceRandom : public StoredRandom {
public:
    static constexpr const char* SAVE_KEYWORD = "RuRezSequenceRandom";
    static constexpr const char* INDEX_KEYWORD = "Index";
    static constexpr const char* SPACE_KEYWORD = "Space";

    // Start of this run's walk, as read from the store.
    int currentIndex = 0;
    // Stride of the walk.
    int indexSpace = 1;

    SequenceRandom();
    SequenceRandom(const std::string& tag, const RandomDetails& randomDetails, bool reCreateIfExists);

    void Initialize(const std::string& tag, const RandomDetails& randomDetails,
                    bool reCreateIfExists) override;
    void ForceSave(std::optional<int> customCurrentIndex = std::nullopt) override;
    void Clear() override;
    // The start position; draws nothing.
    int GetInitialValue(bool save) override;
    // The walk value at the request index (the previous one when not advancing); the value is recorded as
    // handed out either way. A unique walk that cannot reach an unused value answers the nearest unused one,
    // or −1 once the range is used up, and logs a warning.
    int GetValue(bool next) override;

private:
    int GetCurrentIndex();
    int GetIndexSpace();
    void UpgradeIndexSpace();
    void ReloadAtFirstRequest();
    int _GetIndex(int r);
    std::optional<int> Walk(long long start, int r) const;
    std::optional<long long> Step(long long a, int r) const;
    bool Stops(long long a) const;
    bool IsUsed(long long a) const;
    int Unreachable(long long start) const;
    int NearestUnused(long long anchor) const;
};

} // namespace gatecrash
