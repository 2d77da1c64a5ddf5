#pragma once

#include "random/RandomDetails.h"
#include "random/RandomType.h"
#include "random/SeedBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gatecrash {

// A persistent source of whole numbers in [min, max). It remembers in the prefs store where it stands, so
// the same level replayed (or replayed after a restart) sees the same numbers, and it moves on only when a
// level is committed. Every prefs key of a source is its kind's keyword followed directly by its tag.
// Sources live for one load of the game scene; a fresh one starts at request 0 with nothing handed out.
class IRandomType {
public:
    static constexpr const char* SAVE_KEYWORD = "";

    RandomDetails randomDetails;
    // Set by the first Save; later calls do nothing.
    bool isSendSaveRequest = false;
    // Every value the walk or draw handed out, in order.
    std::vector<int> usedValue;

    virtual ~IRandomType() = default;
    IRandomType(const IRandomType&) = delete;
    IRandomType& operator=(const IRandomType&) = delete;

    // Binds the source to its tag and range. With reCreateIfExists, what the store held for the tag is
    // dropped.
    virtual void Initialize(const std::string& tag, const RandomDetails& randomDetails,
                            bool reCreateIfExists) = 0;
    // Commits the source's position, once per object.
    virtual void Save() = 0;
    // Commits now, to customCurrentIndex when given, else one step on.
    virtual void ForceSave(std::optional<int> customCurrentIndex = std::nullopt) = 0;
    // Forgets the stored position (the tag stays marked as used).
    virtual void Clear() = 0;
    // The run's first value, drawing nothing; save lets an auto-saving kind subscribe its commit.
    virtual int GetInitialValue(bool save) = 0;
    // next: hand out the next value; otherwise read the current one without advancing.
    virtual int GetValue(bool next) = 0;
    // The four setters change the range and flags in memory only.
    virtual void SetMinMax(int min, int max) = 0;
    virtual void SetUniqueValue(bool value) = 0;
    virtual void SetAutoSaveValue(bool value) = 0;
    virtual void SetValues(const RandomDetails& randomDetails) = 0;
    // Removes every key the source keeps for its tag.
    virtual void Delete() = 0;

    // A Seed source gets seedBase; a GlobalRandom is only constructed (nothing is stored); anything else
    // makes a SequenceRandom.
    static std::shared_ptr<IRandomType> Create(const std::string& tag, RandomType randomType,
                                               SeedBase seedBase, const RandomDetails& randomDetails,
                                               bool reCreateIfExists);

    const std::string& tag() const { return tagValue; }
    // Advancing draws made by this object.
    int RequestIndex() const { return requestIndex; }
    // The class name, e.g. "SequenceRandom".
    std::string GetInfo() const;

protected:
    IRandomType() = default;

    std::string tagValue;
    int requestIndex = 0;
};

} // namespace gatecrash
