/*
 * Keeps the prefs twice: values answers reads at once, and pending holds the latest change per key
 * until CommitPending hands it to the database. The setters and DeleteKey update both, so a read
 * sees a write before it is saved. DeleteAll empties both and raises a flag instead of queueing
 * one deletion per key. A store without a database follows the same path, except that its commit
 * just drops the queue.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/SqliteError.h"

namespace gatecrash::platform {

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database) : database(std::move(database)) {}

PrefsStore::~PrefsStore() {
    // Changes that cannot be written at this point are lost with the object, as no later call can
    // retry them.
    CommitPending();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
    std::string failure;
    if (auto store = OpenWritable(file, failure)) return store;
    Log::Error("Prefs file " + failure + "; prefs are kept in memory only.");
    return InMemory();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenWritable(const std::filesystem::path& file,
                                                     std::string& failure) {
    PrefsValues loaded;
    auto database = PrefsDatabase::Open(file, loaded, failure);
    if (!database) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(database)));
    store->values = std::move(loaded);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory(PrefsValues initial) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(nullptr));
    store->values = std::move(initial);
    return store;
}

template <typename T> const T* PrefsStore::Find(const std::string& key) const {
    const auto found = values.find(std::string_view(key));
    if (found == values.end()) return nullptr;
    const T* value = std::get_if<T>(&found->second);
    // The insert succeeds only for the first mismatch on a key, which limits the warning to one.
    // The set is mutable because lookups are const.
    if (!value && kindWarnings.insert(key).second)
        Log::Warning("Prefs key '" + key +
                     "' holds a value of another kind than is read; it reads as the default.");
    return value;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

// Goes past values to the database: with 3 committed and 5 just set, GetInt answers 5 and this
// answers 3 until a commit succeeds. A missing key, another kind and a failed read all give the
// default, but only the failed read is logged.
int PrefsStore::StoredInt(const std::string& key, int defaultValue) {
    if (!database) return GetInt(key, defaultValue);
    try {
        const auto stored = database->Read(key);
        const int* value = stored ? std::get_if<int>(&*stored) : nullptr;
        return value ? *value : defaultValue;
    } catch (const SqliteError& error) {
        Log::Error("Prefs key '" + key + "' cannot be read back (" + error.what() + ").");
        return defaultValue;
    }
}

bool PrefsStore::HasKey(const std::string& key) const {
    return values.contains(std::string_view(key));
}

void PrefsStore::Set(const std::string& key, PrefsValue value) {
    // This must copy, since the next line moves the value into the queue.
    values.insert_or_assign(key, value);
    pending.insert_or_assign(key, std::move(value));
}

void PrefsStore::DeleteKey(const std::string& key) {
    values.erase(key);
    // Replaces a write still queued for the key, so a set followed by a delete commits the
    // deletion alone.
    pending.insert_or_assign(key, std::nullopt);
}

void PrefsStore::DeleteAll() {
    values.clear();
    // Earlier changes must not travel with the clear: setting a, deleting all and setting b leaves
    // the flag and b alone to commit.
    pending.clear();
    clearAllPending = true;
}

void PrefsStore::CommitPending() {
    if (!HasPending()) return;
    if (database) {
        try {
            database->Commit(clearAllPending, pending);
        } catch (const SqliteError& error) {
            ReportCommitFailure(error.what());
            // Leaving here skips the two resets below, so a waiting DeleteAll is retried together
            // with the queued keys.
            return;
        }
        // A non-empty reason means the previous attempt failed, so the recovery is logged once and
        // not after each commit.
        if (!lastCommitFailure.empty()) Log::Info("Prefs are saved again.");
        lastCommitFailure.clear();
    }
    pending.clear();
    clearAllPending = false;
}

void PrefsStore::ReportCommitFailure(const std::string& reason) {
    // The retry runs every frame; one line per distinct failure keeps the log readable.
    if (reason == lastCommitFailure) return;
    lastCommitFailure = reason;
    Log::Error("Prefs could not be saved (" + reason + "); the changes are kept and saved again later.");
}

} // namespace gatecrash::platform
