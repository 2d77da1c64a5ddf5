#include "platform/prefs/PrefsDatabase.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsQuarantine.h"
#include "platform/prefs/SqliteError.h"

#include <sqlite3.h>

namespace gatecrash::platform {
namespace {

constexpr int SCHEMA_VERSION = 1;
// Opening may wait for another writer a while; a commit runs at the end of a frame and must not stall it.
constexpr int OPEN_BUSY_TIMEOUT_MS = 2000;
constexpr int COMMIT_BUSY_TIMEOUT_MS = 20;
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID;";
// The value goes to the column of its kind: ivalue, fvalue or svalue.
constexpr int FIRST_VALUE_PARAMETER = 3;

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

std::string QueryText(sqlite3* connection, const char* sql) {
    SqliteStatement statement(connection, sql);
    return statement.Step() ? statement.ColumnText(0) : std::string();
}

int QueryInt(sqlite3* connection, const char* sql) {
    SqliteStatement statement(connection, sql);
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

// Run on every open, not only after an unclean exit: a cut-off file can still read row by row, and for a file
// of this size the check costs well under a millisecond.
void CheckIntegrity(sqlite3* connection) {
    const std::string verdict = QueryText(connection, "PRAGMA quick_check(1)");
    if (verdict != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check failed: " + verdict);
}

void Configure(sqlite3* connection, const std::filesystem::path& file) {
    if (QueryText(connection, "PRAGMA journal_mode = WAL") != "wal")
        Log::Warning("Prefs file " + Quoted(file) +
                     " cannot use write-ahead logging; using a rollback journal.");
    SqliteStatement::Execute(connection, "PRAGMA synchronous = NORMAL");
}

int SchemaVersion(sqlite3* connection) {
    const int version = QueryInt(connection, "PRAGMA user_version");
    if (version > SCHEMA_VERSION)
        throw SqliteError(SQLITE_ERROR, "its schema version " + std::to_string(version) +
                                            " is newer than this build's " + std::to_string(SCHEMA_VERSION));
    return version;
}

void CreateSchema(sqlite3* connection) {
    const std::string script = std::string("BEGIN IMMEDIATE;") + CREATE_TABLE +
                               "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + "; COMMIT;";
    SqliteStatement::Execute(connection, script.c_str());
}

void LogUnusable(const std::filesystem::path& file, const SqliteError& error) {
    Log::Error("Prefs file " + Quoted(file) + " cannot be used (" + error.what() +
               "); prefs are kept in memory only.");
}

bool PrepareFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::create_directories(folder, error) || !error) return true;
    Log::Error("Prefs folder " + Quoted(folder) + " cannot be created (" + error.message() +
               "); prefs are kept in memory only.");
    return false;
}

} // namespace

PrefsDatabase::PrefsDatabase(Connection connection)
    : connection(std::move(connection)),
      selectAll(this->connection.get(), "SELECT key, kind, ivalue, fvalue, svalue FROM prefs"),
      upsert(this->connection.get(),
             "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)"),
      deleteKey(this->connection.get(), "DELETE FROM prefs WHERE key = ?1"),
      deleteAll(this->connection.get(), "DELETE FROM prefs"),
      begin(this->connection.get(), "BEGIN IMMEDIATE"), commit(this->connection.get(), "COMMIT") {}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file, PrefsValues& values) {
    if (!PrepareFolder(file)) return nullptr;
    return TryConnect(file, values, true);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::TryConnect(const std::filesystem::path& file,
                                                         PrefsValues& values, bool recoverDamage) {
    try {
        return Connect(file, values);
    } catch (const SqliteError& error) {
        values.clear();
        if (recoverDamage && error.IsCorruption()) return Recover(file, error.what(), values);
        LogUnusable(file, error);
        return nullptr;
    }
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Connect(const std::filesystem::path& file,
                                                      PrefsValues& values) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(
        file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(raw, sqlite3_close_v2);
    if (result != SQLITE_OK) throw SqliteError(result, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result));
    sqlite3_busy_timeout(raw, OPEN_BUSY_TIMEOUT_MS);
    // A damaged file, or one from a newer version, has to stay byte-identical: no checkpoint on close and no
    // writes before both checks.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CheckIntegrity(raw);
    const int version = SchemaVersion(raw);
    Configure(raw, file);
    if (version < SCHEMA_VERSION) CreateSchema(raw);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(std::move(connection)));
    database->Load(values);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(raw, COMMIT_BUSY_TIMEOUT_MS);
    return database;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Recover(const std::filesystem::path& file,
                                                      const std::string& reason, PrefsValues& values) {
    const auto movedTo = PrefsQuarantine::MoveAside(file);
    if (!movedTo) {
        Log::Error("Prefs file " + Quoted(file) + " is not a valid database (" + reason +
                   ") and cannot be moved aside; prefs are kept in memory only.");
        return nullptr;
    }
    Log::Error("Prefs file " + Quoted(file) + " is not a valid database (" + reason + "); moved it to " +
               Quoted(*movedTo) + " and started with empty prefs.");
    // A fresh file that fails as well is not moved aside again.
    return TryConnect(file, values, false);
}

void PrefsDatabase::Load(PrefsValues& values) {
    while (selectAll.Step()) {
        std::string key = selectAll.ColumnText(0);
        switch (static_cast<PrefsKind>(selectAll.ColumnInt(1))) {
        case PrefsKind::Int:
            values.insert_or_assign(std::move(key), selectAll.ColumnInt(2));
            break;
        case PrefsKind::Float:
            values.insert_or_assign(std::move(key), static_cast<float>(selectAll.ColumnDouble(3)));
            break;
        case PrefsKind::String:
            values.insert_or_assign(std::move(key), selectAll.ColumnText(4));
            break;
        default:
            Log::Warning("Prefs key '" + key + "' has an unknown kind and is ignored.");
        }
    }
}

void PrefsDatabase::Commit(bool clearAll, const PrefsChanges& changes) {
    try {
        begin.Run();
        if (clearAll) deleteAll.Run();
        for (const auto& [key, value] : changes)
            Write(key, value);
        commit.Run();
    } catch (const SqliteError&) {
        // Some failures end the transaction themselves, so the rollback's own result does not matter.
        if (!sqlite3_get_autocommit(connection.get()))
            sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PrefsDatabase::Write(const std::string& key, const std::optional<PrefsValue>& value) {
    if (!value) {
        deleteKey.Bind(1, key).Run();
        return;
    }
    const int kind = static_cast<int>(value->index());
    upsert.Bind(1, key).Bind(2, kind);
    std::visit([&](const auto& stored) { upsert.Bind(FIRST_VALUE_PARAMETER + kind, stored); }, *value);
    upsert.Run();
}

} // namespace gatecrash::platform
