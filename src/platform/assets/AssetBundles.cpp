/*
 * Finds templates on disk by bundle and asset name, parses them and keeps them in a cache.
 * LoadTemplate and both Instantiate overloads go through Find, which checks the names, answers
 * from the cache or reads the file; LoadTemplate alone counts a load, which Release takes back.
 * Separately, Initialize registers a frame hook that builds an index of names, one bundle per
 * call. Loading does not consult that index, so templates can be loaded before it is complete; it
 * serves Bundles and Assets.
 */
#include "platform/assets/AssetBundles.h"

#include "platform/assets/AsyncOperation.h"
#include "platform/assets/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneData.h"

#include <algorithm>

namespace gatecrash::platform {

namespace {

constexpr const char* TEMPLATE_EXTENSION = ".json";

// Lists subfolders, or the template files with their extension cut off: "door.json" becomes
// "door". A folder that cannot be opened gives an empty list, because the error code overload then
// yields an end iterator.
std::vector<std::string> SortedEntries(const std::filesystem::path& folder, bool folders) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (folders ? entry.is_directory(error)
                    : entry.is_regular_file(error) && entry.path().extension() == TEMPLATE_EXTENSION)
            names.push_back(folders ? entry.path().filename().string() : entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Describe(const AssetReference& reference) {
    return "asset '" + reference.asset + "' of bundle '" + reference.bundle + "'";
}

std::shared_ptr<const Template> ReadTemplate(const std::filesystem::path& file) {
    std::optional<Template> data = SceneData::ParseFile(file);
    if (!data) return nullptr;
    // Both no root and several roots are refused, since instantiating a template answers a single
    // object.
    if (data->RootCount() != 1) {
        Log::Error(file.string() + ": expected one root object in a template, found " +
                   std::to_string(data->RootCount()));
        return nullptr;
    }
    return std::make_shared<const Template>(std::move(*data));
}

} // namespace

AssetBundles::AssetBundles(Engine& engine, std::filesystem::path contentRoot)
    : engine(engine), root(std::move(contentRoot)) {}

AssetBundles::~AssetBundles() {
    // The hook's callback captures this, so it must not outlive the object.
    if (hook) engine.RemoveHook(hook);
}

AssetBundles& AssetBundles::Install(Engine& engine, std::filesystem::path contentRoot) {
    return engine.AddService(std::make_unique<AssetBundles>(engine, std::move(contentRoot)));
}

AssetBundles& AssetBundles::Get() {
    return Engine::Current().Service<AssetBundles>();
}

std::shared_ptr<AsyncOperation> AssetBundles::Initialize(bool reload) {
    // Set before the early return, so a repeated call can still switch reloading on or off, even
    // after indexing has finished.
    autoReload = reload;
    if (initialization) return initialization;
    initialization = std::make_shared<AsyncOperation>();
    hook = engine.AddHook(FramePhase::SceneLoad, [this] { StepInitialization(); });
    return initialization;
}

// The first call only lists the bundle folders; each later call indexes one. With three bundles
// that takes four calls, with progress going 1/3, 2/3, 1. With none, the second call skips the
// indexing block, and so the division by zero, and finishes.
void AssetBundles::StepInitialization() {
    if (!listed) {
        pendingBundles = SortedEntries(root / "bundles", true);
        std::error_code error;
        if (!std::filesystem::is_directory(root / "bundles", error))
            Log::Warning((root / "bundles").string() + ": no bundles folder; no templates can be loaded");
        // Reversed so that taking names from the back, which is cheap, still handles them in
        // alphabetical order.
        std::reverse(pendingBundles.begin(), pendingBundles.end());
        totalBundles = pendingBundles.size();
        listed = true;
        return;
    }
    if (!pendingBundles.empty()) {
        // A reference into the vector: it dangles after pop_back, so the name must be used before
        // that.
        const std::string& bundle = pendingBundles.back();
        index[bundle] = SortedEntries(root / "bundles" / bundle, false);
        pendingBundles.pop_back();
        initialization->SetProgress(static_cast<float>(totalBundles - pendingBundles.size()) /
                                    static_cast<float>(totalBundles));
    }
    if (!pendingBundles.empty()) return;
    initialized = true;
    initialization->Finish(true);
    engine.RemoveHook(hook);
    // Zero tells the destructor that no hook is left to remove.
    hook = 0;
}

std::filesystem::path AssetBundles::FileOf(const AssetReference& reference) const {
    return root / "bundles" / reference.bundle / (reference.asset + TEMPLATE_EXTENSION);
}

// The pointer leads into the map and stays valid while other keys come and go, until Release
// erases this entry.
AssetBundles::Entry* AssetBundles::Find(const AssetReference& reference) {
    // The names become parts of a path, so they are checked before FileOf joins them.
    if (!ContentRoot::IsSingleName(reference.bundle) || !ContentRoot::IsSingleName(reference.asset)) {
        Log::Error("Refused to load " + Describe(reference) +
                   ": bundle and asset names must be single names");
        return nullptr;
    }
    Key key{reference.bundle, reference.asset};
    if (auto it = cache.find(key); it != cache.end()) {
        if (autoReload) Refresh(it->second, reference);
        return &it->second;
    }
    std::filesystem::path file = FileOf(reference);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("No " + Describe(reference) + " (" + file.string() + ")");
        return nullptr;
    }
    if (!ContentRoot::CheckInside(root, file)) return nullptr;
    std::shared_ptr<const Template> loaded = ReadTemplate(file);
    if (!loaded) return nullptr;
    // The entry is created only after a successful read, so a failed load leaves nothing behind
    // and the next call tries again.
    Entry& entry = cache[key];
    entry.current = std::move(loaded);
    entry.written = std::filesystem::last_write_time(file, error);
    return &entry;
}

void AssetBundles::Refresh(Entry& entry, const AssetReference& reference) {
    const std::filesystem::path file = FileOf(reference);
    std::error_code error;
    auto written = std::filesystem::last_write_time(file, error);
    // Any difference counts, so restoring an older file also triggers a reload. If the time cannot
    // be read, for example because the file was deleted, the cached version stays in use.
    if (error || written == entry.written) return;
    if (!ContentRoot::CheckInside(root, file)) {
        entry.written = written; // refused once, not on every load
        return;
    }
    std::shared_ptr<const Template> loaded = ReadTemplate(file);
    // The stored time stays old too, so a broken file is tried again on the next lookup.
    if (!loaded) return; // keep the version that worked
    // LoadTemplate hands out raw pointers, so the old version must live on while loads are open.
    // Replaced versions are freed together with the entry.
    if (entry.loads > 0) entry.replaced.push_back(std::move(entry.current));
    entry.current = std::move(loaded);
    entry.written = written;
    Log::Debug("Reloaded " + Describe(reference));
}

std::shared_ptr<const Template> AssetBundles::Held(const AssetReference& reference) {
    Entry* entry = Find(reference);
    return entry ? entry->current : nullptr;
}

const Template* AssetBundles::LoadTemplate(const AssetReference& reference) {
    Entry* entry = Find(reference);
    if (!entry) return nullptr;
    ++entry->loads;
    return entry->current.get();
}

SceneObject* AssetBundles::Instantiate(const AssetReference& reference, Transform* parent) {
    // The local shared pointer keeps the template alive until the call returns, even if the cache
    // entry is erased meanwhile.
    std::shared_ptr<const Template> data = Held(reference);
    return data ? &platform::Instantiate(*data, parent) : nullptr;
}

SceneObject* AssetBundles::Instantiate(const AssetReference& reference, const Vector3& position,
                                       const Quaternion& rotation, Transform* parent) {
    std::shared_ptr<const Template> data = Held(reference);
    return data ? &platform::Instantiate(*data, position, rotation, parent) : nullptr;
}

// Two loads need two releases: the count goes 2, 1, 0 and the entry is erased. An entry cached by
// Instantiate alone has a count of 0, so a single release erases it.
void AssetBundles::Release(const AssetReference& reference) {
    auto it = cache.find({reference.bundle, reference.asset});
    if (it == cache.end()) {
        Log::Warning("Release of " + Describe(reference) + ", which is not loaded");
        return;
    }
    if (it->second.loads > 0) --it->second.loads;
    if (it->second.loads == 0) cache.erase(it);
}

std::vector<std::string> AssetBundles::Bundles() const {
    // Until indexing is done the disk is read on each call; afterwards the answer is a snapshot
    // that does not show folders added later.
    if (!initialized) return SortedEntries(root / "bundles", true);
    std::vector<std::string> names;
    for (const auto& [bundle, assets] : index)
        names.push_back(bundle);
    return names;
}

std::vector<std::string> AssetBundles::Assets(const std::string& bundle) const {
    if (!ContentRoot::IsSingleName(bundle)) return {};
    if (!initialized) return SortedEntries(root / "bundles" / bundle, false);
    auto it = index.find(bundle);
    return it == index.end() ? std::vector<std::string>() : it->second;
}

} // namespace gatecrash::platform
