#pragma once

#include "flow/CommitHooks.h"
#include "platform/core/FieldVisitor.h"
#include "random/RandomDetails.h"
#include "random/RandomType.h"
#include "random/SeedBase.h"

#include <memory>
#include <string>
#include <typeindex>

namespace gatecrash {

class IRandomType;
class RandomObject;

// One entry of a random object's playlist: a random source and a use type saying for how many committed
// levels the chain stays in use. Edited in scene data; bound to its owner by Initialize.
class RandomChain {
public:
    using RandomType = gatecrash::RandomType;
    // Normal: hands over after every commit. AtFirst: serves `iteration` won levels in a row, then never
    // again. Limited: hands over after every commit, and is skipped for good once it served `iteration` wins.
    enum class UseType { Normal = 0, AtFirst = 1, Limited = 2 };

    static constexpr const char* SAVE_KEYWORD = "RuRezRandomChain";

    RandomObject* randomObject = nullptr;
    RandomType _randomType = RandomType::Sequence;
    std::shared_ptr<IRandomType> iRandom;
    SeedBase seedBase = SeedBase::Level;
    // Use the chain's own randomDetails instead of the owner's.
    bool useLocal = false;
    RandomDetails randomDetails;
    UseType useType = UseType::Normal;
    int iteration = 0;
    bool isSendSaveRequest = false;
    int indexOfThis = 0;

    RandomType randomType() const { return _randomType; }
    const std::shared_ptr<IRandomType>& IRandom() const { return iRandom; }
    // The class of the source kind: GlobalRandom, SeedRandom or SequenceRandom.
    std::type_index GetRandomType() const;

    // Binds the chain and creates its source (the chain's own details when useLocal, else the owner's).
    void Initialize(int indexOfThis, RandomObject& randomObject);
    // Takes the owner's details; creates no source.
    void Initialize(int indexOfThis, RandomObject& randomObject, RandomType randomType, UseType useType,
                    int iteration);
    // Takes its own details and creates the source from them.
    void Initialize(int indexOfThis, RandomObject& randomObject, RandomType randomType,
                    const RandomDetails& randomDetails, UseType useType, int iteration);
    // May this chain serve the coming level? When it may, its commit handlers are subscribed.
    bool IsCurrentChain();
    // Whether IsCurrentChain would answer true, without subscribing anything.
    bool CanAccept() const;
    // The chain's source; throws std::logic_error when it has none.
    IRandomType& Source() const;

    void Reflect(platform::FieldVisitor& v);

private:
    // What every Initialize sets: the owner, the index, and a fresh once-per-run save flag.
    void Bind(int indexOfThis, RandomObject& owner);
    void Configure(RandomType randomType, bool useLocal, const RandomDetails& randomDetails, UseType useType,
                   int iteration);
    std::shared_ptr<IRandomType> CreateIRandomType(RandomType randomType, const RandomObject& owner,
                                                   const RandomDetails& details) const;
    // Counts one served level, once per run.
    void SaveChain();
    RandomObject& Owner() const;
    std::string CounterKey() const;

    CommitHooks hooks;
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::RandomChain::UseType, {"Normal", 0}, {"AtFirst", 1}, {"Limited", 2});
