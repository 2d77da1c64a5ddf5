#pragma once

#include "platform/core/AssetReference.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gatecrash::platform {

class AsyncOperation;
class Engine;
class SceneObject;
class Template;
class Transform;

// The asset bundle loader: templates live in <content>/bundles/<bundle>/<asset>.json. A loaded template is
// cached: the same reference is read once and shared until every load of it has been released.
class AssetBundles {
public:
    AssetBundles(Engine& engine, std::filesystem::path contentRoot);
    ~AssetBundles();
    AssetBundles(const AssetBundles&) = delete;
    AssetBundles& operator=(const AssetBundles&) = delete;

    static AssetBundles& Install(Engine& engine, std::filesystem::path contentRoot);
    static AssetBundles& Get();

    // Indexes the bundles over the next frames. With autoReload, a cached template whose file has changed
    // since it was read is read again on its next load. Asking again while it runs answers the same
    // operation.
    std::shared_ptr<AsyncOperation> Initialize(bool autoReload);
    bool IsInitialized() const { return initialized; }

    // Null, with an error line, when the names are unsafe or the file is missing or bad. Each load is matched
    // by one Release.
    const Template* LoadTemplate(const AssetReference& reference);
    // Instantiates without holding a load; null (with an error line) when the template cannot be loaded.
    SceneObject* Instantiate(const AssetReference& reference, Transform* parent);
    SceneObject* Instantiate(const AssetReference& reference, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);
    // Drops one load; the template is freed when none is left. Pointers to it are then invalid.
    void Release(const AssetReference& reference);

    // Bundle names and each bundle's asset names, sorted (from the index once initialized).
    std::vector<std::string> Bundles() const;
    std::vector<std::string> Assets(const std::string& bundle) const;

private:
    struct Entry {
        std::shared_ptr<const Template> current;
        std::vector<std::shared_ptr<const Template>> replaced; // older versions still lent out
        std::filesystem::file_time_type written;
        int loads = 0;
    };
    using Key = std::pair<std::string, std::string>;

    Entry* Find(const AssetReference& reference);
    // Shared for the length of an instantiation, which a creation hook could otherwise free by releasing it.
    std::shared_ptr<const Template> Held(const AssetReference& reference);
    void Refresh(Entry& entry, const AssetReference& reference);
    std::filesystem::path FileOf(const AssetReference& reference) const;
    void StepInitialization();

    Engine& engine;
    std::filesystem::path root;
    std::map<Key, Entry> cache;
    std::map<std::string, std::vector<std::string>> index;
    std::vector<std::string> pendingBundles;
    std::shared_ptr<AsyncOperation> initialization;
    std::uint64_t hook = 0;
    std::size_t totalBundles = 0;
    bool listed = false;
    bool initialized = false;
    bool autoReload = false;
};

} // namespace gatecrash::platform
