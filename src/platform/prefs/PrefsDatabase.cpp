#include "platform/prefs/PrefsDatabase.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsQuarantine.h"
#include "platform/prefs/SqliteError.h"
#include "platform/system/FileSizeSignal.h"

#include <sqlite3.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

namespace gatecrash::platform {
namespace {

constexpr int SCHEMA_VERSION = 1;
// Opening may wait for another writer a while; a commit runs at the end of a frame and must not stall it.
constexpr int OPEN_BUSY_TIMEOUT_MS = 2000;
constexpr int COMMIT_BUSY_TIMEOUT_MS = 20;
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID;";
constexpr const char* PREFS_COLUMNS = "key,kind,ivalue,fvalue,svalue";
// The value goes to the column of its kind: ivalue, fvalue or svalue.
constexpr int FIRST_VALUE_PARAMETER = 3;
// Written and rolled back at every open; never committed, so it cannot meet a game key in the file.
constexpr const char* PROBE_KEY = "gatecrash-write-probe";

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

SqliteError Foreign(const std::string& reason) {
    return SqliteError(SQLITE_NOTADB, reason);
}

// Answers whether the file is still empty, so the schema has yet to be created. A file that holds anything
// this game did not write (another program's tables, a newer schema) throws as a damaged one does: it is
// moved aside before a single byte of it is written, WAL switch included.
bool CheckSchema(sqlite3* connection) {
    const int version = QueryInt(connection, "PRAGMA user_version");
    if (version > SCHEMA_VERSION)
        throw Foreign("its schema version " + std::to_string(version) + " is newer than this build's " +
                      std::to_string(SCHEMA_VERSION));
    const std::string objects = QueryText(connection, "SELECT group_concat(type || ' ' || name, ', ') FROM "
                                                      "sqlite_master WHERE name NOT LIKE 'sqlite%'");
    if (version < SCHEMA_VERSION) {
        if (!objects.empty()) throw Foreign("it holds " + objects + " of another program");
        return true;
    }
    if (objects != "table prefs") throw Foreign("it holds " + objects + " instead of the prefs table");
    const std::string columns =
        QueryText(connection, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')");
    if (columns != PREFS_COLUMNS) throw Foreign("its prefs table has the columns " + columns);
    return false;
}

void CreateSchema(sqlite3* connection) {
    const std::string script = std::string("BEGIN IMMEDIATE;") + CREATE_TABLE +
                               "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + "; COMMIT;";
    SqliteStatement::Execute(connection, script.c_str());
}

std::string Describe(const SqliteStatement& row, int column) {
    switch (row.ColumnType(column)) {
    case SQLITE_INTEGER:
        return "the integer " + std::to_string(row.ColumnInt64(column));
    case SQLITE_FLOAT:
        return "the number " + std::to_string(row.ColumnDouble(column));
    case SQLITE_TEXT:
        return "the text '" + row.ColumnText(column) + "'";
    case SQLITE_NULL:
        return "no value";
    default:
        return "a blob";
    }
}

std::optional<PrefsValue> IntValue(const SqliteStatement& row, int column) {
    if (row.ColumnType(column) != SQLITE_INTEGER) return std::nullopt;
    const long long value = row.ColumnInt64(column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<PrefsValue> FloatValue(const SqliteStatement& row, int column) {
    const int type = row.ColumnType(column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
    const double value = row.ColumnDouble(column);
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<PrefsValue> StringValue(const SqliteStatement& row, int column) {
    if (row.ColumnType(column) != SQLITE_TEXT) return std::nullopt;
    return row.ColumnText(column);
}

// The value of a row (kind, ivalue, fvalue, svalue from `kindColumn` on) when it is what its kind says and
// fits the type the game reads it as; otherwise none, with a warning naming the key, so it reads as the
// default instead of as a number cut from something else.
std::optional<PrefsValue> StoredValue(const SqliteStatement& row, const std::string& key, int kindColumn) {
    constexpr std::array<const char*, 3> KIND_NAMES = {"an int", "a float", "a string"};
    constexpr std::array<std::optional<PrefsValue> (*)(const SqliteStatement&, int), 3> READERS = {
        IntValue, FloatValue, StringValue};
    const long long kind = row.ColumnType(kindColumn) == SQLITE_INTEGER ? row.ColumnInt64(kindColumn) : -1;
    if (kind < static_cast<long long>(PrefsKind::Int) || kind > static_cast<long long>(PrefsKind::String)) {
        Log::Warning("Prefs key '" + key + "' has an unknown kind and is ignored.");
        return std::nullopt;
    }
    const int column = kindColumn + 1 + static_cast<int>(kind);
    if (auto value = READERS[static_cast<size_t>(kind)](row, column)) return value;
    Log::Warning("Prefs key '" + key + "' should hold " + KIND_NAMES[static_cast<size_t>(kind)] +
                 " but holds " + Describe(row, column) + "; it reads as the default.");
    return std::nullopt;
}

void Rollback(sqlite3* connection) {
    // Some failures end the transaction themselves, so the rollback's own result does not matter.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string Unusable(const std::filesystem::path& file, const std::string& reason) {
    return Quoted(file) + " cannot be used (" + reason + ")";
}

bool PrepareFolder(const std::filesystem::path& file, std::string& failure) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::create_directories(folder, error) || !error) return true;
    failure = Unusable(file, "its folder cannot be created: " + error.message());
    return false;
}

} // namespace

PrefsDatabase::PrefsDatabase(Connection connection)
    : connection(std::move(connection)),
      selectAll(this->connection.get(), "SELECT key, kind, ivalue, fvalue, svalue FROM prefs"),
      selectOne(this->connection.get(), "SELECT kind, ivalue, fvalue, svalue FROM prefs WHERE key = ?1"),
      upsert(this->connection.get(),
             "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)"),
      deleteKey(this->connection.get(), "DELETE FROM prefs WHERE key = ?1"),
      deleteAll(this->connection.get(), "DELETE FROM prefs"),
      begin(this->connection.get(), "BEGIN IMMEDIATE"), commit(this->connection.get(), "COMMIT") {}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file, PrefsValues& values,
                                                   std::string& failure) {
    IgnoreFileSizeSignal();
    if (!PrepareFolder(file, failure)) return nullptr;
    return TryConnect(file, values, true, failure);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::TryConnect(const std::filesystem::path& file,
                                                         PrefsValues& values, bool recoverDamage,
                                                         std::string& failure) {
    try {
        return Connect(file, values);
    } catch (const SqliteError& error) {
        values.clear();
        if (recoverDamage && error.IsCorruption()) return Recover(file, error.what(), values, failure);
        failure = Unusable(file, error.what());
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
    // A damaged or foreign file has to stay byte-identical: no checkpoint on close and no writes before the
    // checks.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The system may open a file it will not let us write (a read-only mount, permissions) for reading only.
    if (sqlite3_db_readonly(raw, "main") == 1) throw SqliteError(SQLITE_READONLY, "the file is read-only");
    CheckIntegrity(raw);
    const bool empty = CheckSchema(raw);
    Configure(raw, file);
    if (empty) CreateSchema(raw);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(std::move(connection)));
    database->Load(values);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(raw, COMMIT_BUSY_TIMEOUT_MS);
    database->ProbeWrite();
    return database;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Recover(const std::filesystem::path& file,
                                                      const std::string& reason, PrefsValues& values,
                                                      std::string& failure) {
    const auto movedTo = PrefsQuarantine::MoveAside(file);
    if (!movedTo) {
        failure = Unusable(file, "it is not a prefs database of this game (" + reason +
                                     ") and cannot be moved aside");
        return nullptr;
    }
    Log::Error("Prefs file " + Quoted(file) + " is not a prefs database of this game (" + reason +
               "); moved it to " + Quoted(*movedTo) + " and started with empty prefs.");
    // A fresh file that fails as well is not moved aside again.
    return TryConnect(file, values, false, failure);
}

void PrefsDatabase::Load(PrefsValues& values) {
    while (selectAll.Step()) {
        std::string key = selectAll.ColumnText(0);
        if (auto value = StoredValue(selectAll, key, 1))
            values.insert_or_assign(std::move(key), std::move(*value));
    }
}

std::optional<PrefsValue> PrefsDatabase::Read(const std::string& key) {
    selectOne.Bind(1, key);
    if (!selectOne.Step()) return std::nullopt;
    auto value = StoredValue(selectOne, key, 0);
    selectOne.Run();
    return value;
}

void PrefsDatabase::ProbeWrite() {
    try {
        begin.Run();
        Write(PROBE_KEY, PrefsValue(0));
        // Pushes the changed pages out to the file (the WAL) now, as a commit would, but without a commit
        // record, so the rollback leaves the stored prefs as they were.
        const int flushed = sqlite3_db_cacheflush(connection.get());
        if (flushed != SQLITE_OK) throw SqliteError(flushed, sqlite3_errmsg(connection.get()));
    } catch (const SqliteError& error) {
        Rollback(connection.get());
        throw SqliteError(SQLITE_READONLY, std::string("a test write failed: ") + error.what());
    }
    Rollback(connection.get());
}

void PrefsDatabase::Commit(bool clearAll, const PrefsChanges& changes) {
    try {
        begin.Run();
        if (clearAll) deleteAll.Run();
        for (const auto& [key, value] : changes)
            Write(key, value);
        commit.Run();
    } catch (const SqliteError&) {
        Rollback(connection.get());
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
