/*
 * Looks up configured random objects by tag and forwards value requests to them. OnCreate must run
 * first, since it publishes the instance and fills the pointer list that Find searches.
 */
#include "random/DynamicRandom.h"

#include "platform/core/TypeRegistry.h"
#include "random/IRandomType.h"

#include <stdexcept>

namespace gatecrash {

platform::Ref<DynamicRandom> DynamicRandom::instance;

namespace {
const auto registration = platform::ComponentRegistration<DynamicRandom>("DynamicRandom");
} // namespace

std::shared_ptr<IRandomType> DynamicRandom::GetIRandom(const std::string& classTag) {
    RandomChain& chain = Find(classTag).GetCurrentChain();
    chain.Source(); // throws when the chain has no source
    return chain.IRandom();
}

int DynamicRandom::GetInitialValue(const std::string& classTag, bool save) {
    return Find(classTag).GetInitialValue(save);
}

int DynamicRandom::GetValue(const std::string& classTag, bool next) {
    return Find(classTag).GetValue(next);
}

void DynamicRandom::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "s_randomObjects", s_randomObjects);
}

void DynamicRandom::OnCreate() {
    // The component created last becomes the instance.
    instance = this;
    Initialize();
}

void DynamicRandom::Initialize() {
    randomObjects.clear();
    // These pointers aim into `s_randomObjects`, so adding or removing elements there afterwards
    // can leave them dangling until Initialize runs again.
    for (RandomObject& object : s_randomObjects)
        randomObjects.push_back(&object);
    // A second loop, so the list is complete before the first object initializes.
    for (RandomObject* object : randomObjects)
        object->Initialize();
}

RandomObject& DynamicRandom::Find(const std::string& classTag) {
    // With duplicate tags the first configured object wins.
    for (RandomObject* object : randomObjects)
        if (object->tag == classTag) return *object;
    throw std::invalid_argument("DynamicRandom: no random object has the tag '" + classTag + "'");
}

} // namespace gatecrash
