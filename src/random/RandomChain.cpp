/*
 * Represents one stage in a random object's series: it owns a random source, decides whether it
 * may serve, and counts the levels committed under it in prefs. Initialize binds it to its owner,
 * which has to happen before the counter or the hooks are used. IsCurrentChain then subscribes to
 * level events, and those lead through SaveChain to the owner's NextChain.
 */
#include "random/RandomChain.h"

#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "random/GlobalRandom.h"
#include "random/RandomObject.h"
#include "random/SeedRandom.h"
#include "random/SequenceRandom.h"

#include <stdexcept>

namespace gatecrash {

using platform::Prefs;

std::type_index RandomChain::GetRandomType() const {
    switch (_randomType) {
    case RandomType::GlobalRandom:
        return typeid(GlobalRandom);
    case RandomType::Seed:
        return typeid(SeedRandom);
    default:
        return typeid(SequenceRandom);
    }
}

void RandomChain::Initialize(int index, RandomObject& owner) {
    Bind(index, owner);
    // `useLocal` decides whether the chain's own range and flags apply or those shared through the
    // owner.
    iRandom = CreateIRandomType(_randomType, owner, useLocal ? randomDetails : owner.randomDetails);
}

// Takes the owner's details and leaves `iRandom` as it was; Source throws while that is empty.
void RandomChain::Initialize(int index, RandomObject& owner, RandomType type, UseType use, int iterations) {
    Configure(type, false, owner.randomDetails, use, iterations);
    Bind(index, owner);
}

void RandomChain::Initialize(int index, RandomObject& owner, RandomType type, const RandomDetails& details,
                             UseType use, int iterations) {
    Configure(type, true, details, use, iterations);
    Bind(index, owner);
    iRandom = CreateIRandomType(type, owner, details);
}

// More than a query: a true answer also hooks up the events that will move the owner on, so it
// should not be called just to look. CanAccept answers without side effects.
bool RandomChain::IsCurrentChain() {
    RandomObject& owner = Owner();
    if (useType == UseType::Normal) {
        hooks.OnEither([&owner] { owner.NextChain(); });
        return true;
    }
    // A used-up chain returns before any hook is added, so it cannot count levels or advance the
    // owner.
    if (!CanAccept()) return false;
    hooks.OnLevelFinished([this] { SaveChain(); });
    // Repeated failure moves a Limited chain on without raising its counter.
    if (useType == UseType::Limited) hooks.OnLevelFailedManyTimes([&owner] { owner.NextChain(); });
    return true;
}

bool RandomChain::CanAccept() const {
    // Normal chains never run out. For the others an iteration of 3 accepts at stored counts 0, 1
    // and 2 and refuses at 3.
    return useType == UseType::Normal || Prefs::GetInt(CounterKey(), 0) < iteration;
}

IRandomType& RandomChain::Source() const {
    if (!iRandom)
        throw std::logic_error("RandomChain " + std::to_string(indexOfThis) + " has no random source");
    return *iRandom;
}

void RandomChain::Reflect(platform::FieldVisitor& v) {
    Field(v, "_randomType", _randomType);
    Field(v, "seedBase", seedBase);
    Field(v, "useLocal", useLocal);
    Field(v, "randomDetails", randomDetails);
    Field(v, "useType", useType);
    Field(v, "iteration", iteration);
}

void RandomChain::Bind(int index, RandomObject& owner) {
    randomObject = &owner;
    // Binding again lets the chain count one more level.
    isSendSaveRequest = false;
    indexOfThis = index;
}

void RandomChain::Configure(RandomType type, bool local, const RandomDetails& details, UseType use,
                            int iterations) {
    _randomType = type;
    useLocal = local;
    randomDetails = details;
    useType = use;
    iteration = iterations;
}

std::shared_ptr<IRandomType> RandomChain::CreateIRandomType(RandomType type, const RandomObject& owner,
                                                            const RandomDetails& details) const {
    // The false keeps whatever the store already holds for the tag, so progress survives a reload.
    return IRandomType::Create(owner.tag, type, seedBase, details, false);
}

void RandomChain::SaveChain() {
    // Several finish events after one binding count as a single level.
    if (isSendSaveRequest) return;
    isSendSaveRequest = true;
    // Saturating, so a counter at the integer maximum stays there instead of wrapping to a
    // negative value that CanAccept would let through.
    const int served = platform::Mathf::SaturatingAdd(Prefs::GetInt(CounterKey(), 0), 1);
    // Stored before NextChain runs, so a check made from there sees the new count.
    Prefs::SetInt(CounterKey(), served);
    // Limited moves on after every commit. Otherwise, with an iteration of 3, the first two
    // commits stay on this chain and the third moves on.
    if (useType == UseType::Limited || served == iteration) Owner().NextChain();
}

RandomObject& RandomChain::Owner() const {
    if (!randomObject)
        throw std::logic_error("RandomChain used before Initialize bound it to a RandomObject");
    return *randomObject;
}

std::string RandomChain::CounterKey() const {
    // The index is part of the key, so reordering the chains in scene data hands their stored
    // counts to different chains.
    return SAVE_KEYWORD + Owner().tag + std::to_string(indexOfThis) + "currentIterate";
}

} // namespace gatecrash
