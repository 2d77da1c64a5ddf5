#pragma once

#include "random/RandomChain.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gatecrash {

class IRandomType;

// A named generator of whole numbers that follows a playlist of chains from level to level: a persistent
// chain index, itself held in a random source, picks the chain, and every request goes to that chain's
// source. Edited in scene data. Initialize binds the chains to this object, which must then stay where it
// is (DynamicRandom keeps its objects in place for the whole scene).
class RandomObject {
public:
    using RandomDetails = gatecrash::RandomDetails;

    static constexpr const char* SAVE_KEYWORD = "RuRezRandomObject";

    // The object's name, and the storage tag of every chain's source.
    std::string tag;
    // The range and flags of chains without useLocal.
    RandomDetails randomDetails;
    // The kind of source that picks the current chain.
    RandomChain::RandomType chainSelectWay = RandomChain::RandomType::Sequence;
    std::vector<RandomChain> randomChains;
    int currentChainIndex = 0;
    std::shared_ptr<IRandomType> chainIndexIrandom;
    bool isSetuped = false;

    RandomObject() = default;
    RandomObject(std::string tag, const RandomDetails& randomDetails, RandomChain::RandomType chainSelectWay,
                 std::vector<RandomChain> randomChains);

    // Binds every chain and creates its source.
    void Initialize();
    // Moves the chain index on to the next chain that accepts the coming level. When no chain accepts
    // within one pass over the list, the current chain stays in use and an error is logged.
    void NextChain();
    // Throws std::logic_error for an object without chains.
    RandomChain& GetCurrentChain();
    // Replaces the current chain when both sources carry the same tag; otherwise does nothing.
    void SetCurrentChainValue(const RandomChain& randomChain);

    // The current chain's source operations (see IRandomType).
    void Save();
    void ForceSave(std::optional<int> customCurrentIndex = std::nullopt);
    void Clear();
    int GetInitialValue(bool save);
    int GetValue(bool next);
    void SetMinMax(int min, int max);
    void SetUniqueValue(bool value);
    void SetAutoSaveValue(bool value);
    void SetValues(const RandomDetails& randomDetails);
    void Delete();

    void Reflect(platform::FieldVisitor& v);

private:
    // Runs once per run, at the start of every request: creates the chain-index source and picks the chain.
    void SetupChainIndex();
    bool AcceptsLevel(int chainIndex);
    bool AnyChainCanAccept() const;
    IRandomType& CurrentSource();
};

} // namespace gatecrash
