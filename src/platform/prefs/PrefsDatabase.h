#pragma once

#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/SqliteStatement.h"

#include <filesystem>
#include <memory>

namespace gatecrash::platform {

// The prefs file: one SQLite connection in WAL mode, its schema, and the statements the store reuses.
class PrefsDatabase {
public:
    // Opens (or creates) the file and loads every stored value into `values`. A damaged file is moved aside
    // and a fresh one started. Answers none, after logging why, when no usable file can be had.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefsValues& values);

    // Writes all changes in one transaction; on failure nothing is written and SqliteError is thrown.
    void Commit(bool clearAll, const PrefsChanges& changes);

private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    explicit PrefsDatabase(Connection connection);
    static std::unique_ptr<PrefsDatabase> TryConnect(const std::filesystem::path& file, PrefsValues& values,
                                                     bool recoverDamage);
    static std::unique_ptr<PrefsDatabase> Connect(const std::filesystem::path& file, PrefsValues& values);
    static std::unique_ptr<PrefsDatabase> Recover(const std::filesystem::path& file,
                                                  const std::string& reason, PrefsValues& values);
    void Load(PrefsValues& values);
    void Write(const std::string& key, const std::optional<PrefsValue>& value);

    Connection connection;
    SqliteStatement selectAll;
    SqliteStatement upsert;
    SqliteStatement deleteKey;
    SqliteStatement deleteAll;
    SqliteStatement begin;
    SqliteStatement commit;
};

} // namespace gatecrash::platform
