#pragma once

#include "platform/prefs/PrefsValue.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gatecrash::platform {

class PrefsDatabase;

// The persistent key-value store. Reads come from memory; writes change memory at once and are queued, and
// CommitPending writes the queue in one transaction, so the keys changed together land together or not at
// all. Each key holds a value of one kind: reading it as another kind answers the default.
class PrefsStore {
public:
    // Never fails: a damaged file is moved aside and replaced, an unusable folder leaves the store in memory
    // only.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> InMemory(PrefsValues initial = {});
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    void Save() { CommitPending(); }
    // A failed commit keeps the queue, so the next call retries it.
    void CommitPending();
    bool HasPending() const { return clearAllPending || !pending.empty(); }
    // False for an in-memory store, including one that fell back to memory because its file was unusable.
    bool IsPersistent() const { return database != nullptr; }
    // Every key with its value, as read now (queued writes included).
    const PrefsValues& Values() const { return values; }

private:
    explicit PrefsStore(std::unique_ptr<PrefsDatabase> database);
    template <typename T> const T* Find(const std::string& key) const;
    void Set(const std::string& key, PrefsValue value);
    void ReportCommitFailure(const std::string& reason);

    PrefsValues values;
    PrefsChanges pending;
    bool clearAllPending = false;
    std::unique_ptr<PrefsDatabase> database;
    std::string lastCommitFailure;
};

} // namespace gatecrash::platform
