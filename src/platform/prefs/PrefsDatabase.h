#pragma once

#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/SqliteStatement.h"

#include <filesystem>
#include <memory>

namespace gatecrash::platform {

// The prefs file: one SQLite connection in WAL mode, its schema, and the statements the store reuses.
class PrefsDatabase {
public:
    // Opens (or creates) the file, loads every stored value into `values` and proves with a test write
    // (rolled back) that changes can be written. A damaged file, or one this game did not write, is moved
    // aside and a fresh one started (with an error line). Answers none, with why in `failure`, when no
    // writable file can be had.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefsValues& values,
                                               std::string& failure);

    // Writes all changes in one transaction; on failure nothing is written and SqliteError is thrown.
    void Commit(bool clearAll, const PrefsChanges& changes);
    // The value as the file holds it now (none when absent or not of its kind's type).
    std::optional<PrefsValue> Read(const std::string& key);

private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    explicit PrefsDatabase(Connection connection);
    static std::unique_ptr<PrefsDatabase> TryConnect(const std::filesystem::path& file, PrefsValues& values,
                                                     bool recoverDamage, std::string& failure);
    static std::unique_ptr<PrefsDatabase> Connect(const std::filesystem::path& file, PrefsValues& values);
    static std::unique_ptr<PrefsDatabase> Recover(const std::filesystem::path& file,
                                                  const std::string& reason, PrefsValues& values,
                                                  std::string& failure);
    void Load(PrefsValues& values);
    // Throws SqliteError when the file cannot take a write (read-only, immutable, full).
    void ProbeWrite();
    void Write(const std::string& key, const std::optional<PrefsValue>& value);

    Connection connection;
    SqliteStatement selectAll;
    SqliteStatement selectOne;
    SqliteStatement upsert;
    SqliteStatement deleteKey;
    SqliteStatement deleteAll;
    SqliteStatement begin;
    SqliteStatement commit;
};

} // namespace gatecrash::platform
