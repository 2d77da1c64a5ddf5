/*
 * Prepares the templates, poolers and queue snapshots that the pool tests work with. The
 * constructor writes the template assets first, because the pools built by MakePooler name them by
 * bundle and asset. Queue then reads whichever pooler ObjectPooler::init() answers, so a pooler
 * must be registered before it is called.
 */
#include "PoolFixture.h"

#include <stdexcept>

namespace gatecrash::testing {

namespace {
// Nothing reads this variable. Constructing it registers the type name that Coin.json uses for its
// component.
const auto registration = platform::ComponentRegistration<PoolProbe>("PoolProbe");
} // namespace

void PoolProbe::OnObjectSpawn() {
    ++spawns;
    activeAtSpawn = GetSceneObject().ActiveInHierarchy();
    positionAtSpawn = GetTransform().Position();
    rotationAtSpawn = GetTransform().Rotation();
}

void PoolProbe::OnObjectReturn() {
    ++returns;
    activeAtReturn = GetSceneObject().ActiveSelf();
}

PoolFixture::PoolFixture() {
    InstallBundles();
    WriteContent("bundles/pool/Coin.json",
                 R"({ "objects": [ { "name": "Coin", "components": [ { "type": "PoolProbe" } ] } ] })");
    WriteContent("bundles/pool/Plain.json", R"({ "objects": [ { "name": "Plain" } ] })");
}

std::string PoolFixture::PoolJson(const std::string& tag, const std::string& asset, int size, bool reusable) {
    return R"({ "tag": ")" + tag + R"(", "template": { "bundle": "pool", "asset": ")" + asset +
           R"(" }, "size": )" + std::to_string(size) + R"(, "forceReusable": )" +
           (reusable ? "true" : "false") + " }";
}

ObjectPooler& PoolFixture::MakePooler(const std::string& pools, const std::string& name) {
    const auto roots =
        LoadSceneText(R"({ "objects": [ { "name": ")" + name +
                      R"(", "components": [ { "type": "ObjectPooler", "pools": [)" + pools + "] } ] } ] }");
    // The method returns a reference and so cannot answer "none"; a failed load ends the test by
    // exception.
    if (roots.empty()) throw std::runtime_error("pooler scene data did not load");
    auto* pooler = roots.front()->GetComponent<ObjectPooler>();
    if (!pooler) throw std::runtime_error("no pooler on the loaded object");
    return *pooler;
}

std::vector<platform::SceneObject*> PoolFixture::Queue(const std::string& tag) {
    // Walking the queue means popping it, so a copy is used up and the pool keeps its entries.
    ObjectPooler::ObjectQueue copy = ObjectPooler::init()->poolDictionary.at(tag);
    std::vector<platform::SceneObject*> out;
    for (; !copy.empty(); copy.pop())
        out.push_back(copy.front().Get());
    return out;
}

} // namespace gatecrash::testing
