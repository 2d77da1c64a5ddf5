/*
 * Turns a configured random type into a ready source object, and reports a source's class name for
 * display.
 */
#include "random/IRandomType.h"

#include "random/GlobalRandom.h"
#include "random/SeedRandom.h"
#include "random/SequenceRandom.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace gatecrash {

std::shared_ptr<IRandomType> IRandomType::Create(const std::string& tag, RandomType randomType,
                                                 SeedBase seedBase, const RandomDetails& randomDetails,
                                                 bool reCreateIfExists) {
    switch (randomType) {
    case RandomType::Seed: {
        auto source = std::make_shared<SeedRandom>();
        // Set before Initialize, so that the seed base is already in place when the source binds
        // itself.
        source->seedBase = seedBase;
        source->Initialize(tag, randomDetails, reCreateIfExists);
        return source;
    }
    case RandomType::GlobalRandom:
        return std::make_shared<GlobalRandom>(tag, randomDetails, reCreateIfExists);
    // Catches every remaining value, so the result is never null.
    default:
        return std::make_shared<SequenceRandom>(tag, randomDetails, reCreateIfExists);
    }
}

std::string IRandomType::GetInfo() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. On failure the
    // status is nonzero and the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 ? demangled.get() : mangled;
    const std::size_t scope = name.rfind("::");
    // Skips the two colons: "gatecrash::SequenceRandom" becomes "SequenceRandom".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace gatecrash
