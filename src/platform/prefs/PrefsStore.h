#pragma once

#include "platform/prefs/PrefsValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

namespace gatecrash::platform {

class PrefsDatabase;

// The persistent key-value store. Reads come from memory; writes change memory at once and are queued, and
// CommitPending writes the queue in one transaction, so the keys changed together land together or not at
// all. Each key holds a value of one kind: reading it as another kind answers the default, with one warning
// per key.
class PrefsStore {
public:
    // Never fails: a damaged or foreign file is moved aside and replaced, a file or folder that cannot be
    // written leaves the store in memory only.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    // The file's store, or null (with why in `failure`, naming the file) when the file cannot be read and
    // written. Logs only what it mends: a file moved aside.
    static std::unique_ptr<PrefsStore> OpenWritable(const std::filesystem::path& file, std::string& failure);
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
    // Why the last commit failed, while its changes are still waiting; empty once a commit succeeds.
    const std::string& SaveFailure() const { return lastCommitFailure; }
    // The value as the file holds it, whatever is still pending (the value in memory for an in-memory store).
    int StoredInt(const std::string& key, int defaultValue = 0);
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
    mutable std::unordered_set<std::string> kindWarnings;
};

} // namespace gatecrash::platform
