/*
 * Picks one chain of a playlist and passes number requests on to that chain's source. Initialize
 * binds the chains first; the first request then reaches SetupChainIndex, which creates the
 * chain-index source and settles currentChainIndex. The forwarding methods go through
 * CurrentSource, so they touch only the chain in use. NextChain moves the index source until a
 * chain accepts, and setup itself uses it when the picked chain refuses.
 */
#include "random/RandomObject.h"

#include "platform/core/Log.h"
#include "random/IRandomType.h"

#include <algorithm>
#include <stdexcept>

namespace gatecrash {

// Binds nothing, because the chains need the object's final address; Initialize does that
// afterwards.
RandomObject::RandomObject(std::string tag, const RandomDetails& details, RandomChain::RandomType selectWay,
                           std::vector<RandomChain> chains)
    : tag(std::move(tag)), randomDetails(details), chainSelectWay(selectWay),
      randomChains(std::move(chains)) {}

void RandomObject::Initialize() {
    for (std::size_t i = 0; i < randomChains.size(); ++i)
        randomChains[i].Initialize(static_cast<int>(i), *this);
}

void RandomObject::SetupChainIndex() {
    if (isSetuped) return;
    if (randomChains.empty()) throw std::logic_error("RandomObject '" + tag + "' has no chains");
    // Set before a chain is picked, because NextChain calls back into this method and would
    // otherwise recurse without end. An empty playlist throws before this point, so later requests
    // throw again.
    isSetuped = true;
    const int count = static_cast<int>(randomChains.size());
    // Auto-save is off, so this source does not subscribe itself to the commit events; NextChain
    // moves it.
    chainIndexIrandom = IRandomType::Create(SAVE_KEYWORD + tag + "currentChainIndex", chainSelectWay,
                                            SeedBase::Local, RandomDetails(0, count, false, false), false);
    currentChainIndex = chainIndexIrandom->GetValue(true);
    if (currentChainIndex < 0 || currentChainIndex >= count) currentChainIndex = 0;
    if (!randomChains[currentChainIndex].IsCurrentChain()) NextChain();
}

void RandomObject::NextChain() {
    SetupChainIndex();
    // With every chain used up the stored positions stay as they are, so a plain loss replays the same chain.
    if (!AnyChainCanAccept()) {
        platform::Log::Error("RandomObject '" + tag + "': no chain accepts the next level, chain " +
                             std::to_string(currentChainIndex) + " stays in use");
        return;
    }
    // Save of a stored source acts once per object, so a second call in the same run first probes
    // the position already reached instead of skipping past it.
    chainIndexIrandom->Save();
    // One pass over the list: every chain may be used up, or the source may not move under ForceSave.
    for (std::size_t probe = 0; probe < randomChains.size(); ++probe) {
        const int index = chainIndexIrandom->GetInitialValue(false);
        if (AcceptsLevel(index)) {
            currentChainIndex = index;
            return;
        }
        // ForceSave ignores that once-only flag, so a refusal can move the source again; three
        // chains give at most three probes.
        chainIndexIrandom->ForceSave();
    }
    platform::Log::Error("RandomObject '" + tag + "': no chain accepts the next level, chain " +
                         std::to_string(currentChainIndex) + " stays in use");
}

bool RandomObject::AcceptsLevel(int chainIndex) {
    return chainIndex >= 0 && chainIndex < static_cast<int>(randomChains.size()) &&
           randomChains[chainIndex].IsCurrentChain();
}

bool RandomObject::AnyChainCanAccept() const {
    // Uses CanAccept because IsCurrentChain would subscribe commit handlers on chains that are
    // merely being checked.
    return std::any_of(randomChains.begin(), randomChains.end(),
                       [](const RandomChain& chain) { return chain.CanAccept(); });
}

RandomChain& RandomObject::GetCurrentChain() {
    SetupChainIndex();
    return randomChains.at(currentChainIndex);
}

void RandomObject::SetCurrentChainValue(const RandomChain& randomChain) {
    RandomChain& current = GetCurrentChain();
    // The assignment copies the shared pointer, so both chains then use one source. A missing
    // source on either side leaves the current chain alone.
    if (randomChain.iRandom && current.iRandom && randomChain.iRandom->tag() == current.iRandom->tag())
        current = randomChain;
}

IRandomType& RandomObject::CurrentSource() {
    return GetCurrentChain().Source();
}

void RandomObject::Save() {
    CurrentSource().Save();
}

void RandomObject::ForceSave(std::optional<int> customCurrentIndex) {
    CurrentSource().ForceSave(customCurrentIndex);
}

void RandomObject::Clear() {
    CurrentSource().Clear();
}

int RandomObject::GetInitialValue(bool save) {
    return CurrentSource().GetInitialValue(save);
}

int RandomObject::GetValue(bool next) {
    return CurrentSource().GetValue(next);
}

// Changes the current source only; randomDetails and the other chains keep their range.
void RandomObject::SetMinMax(int min, int max) {
    CurrentSource().SetMinMax(min, max);
}

void RandomObject::SetUniqueValue(bool value) {
    CurrentSource().SetUniqueValue(value);
}

void RandomObject::SetAutoSaveValue(bool value) {
    CurrentSource().SetAutoSaveValue(value);
}

void RandomObject::SetValues(const RandomDetails& details) {
    CurrentSource().SetValues(details);
}

void RandomObject::Delete() {
    CurrentSource().Delete();
}

void RandomObject::Reflect(platform::FieldVisitor& v) {
    Field(v, "tag", tag);
    Field(v, "randomDetails", randomDetails);
    Field(v, "chainSelectWay", chainSelectWay);
    Field(v, "randomChains", randomChains);
}

} // namespace gatecrash
