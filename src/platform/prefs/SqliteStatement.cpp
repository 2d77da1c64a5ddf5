/*
 * Wraps one prepared statement in a cycle of binding, stepping and reading. Bind calls chain, Step
 * moves to a row, and the Column methods read that row before the next Step. When Step reaches the
 * end or fails, it resets the statement and clears the bindings, so each run has to bind its
 * parameters again. Results that signal failure become a SqliteError with the connection's
 * message.
 */
#include "platform/prefs/SqliteStatement.h"

#include "platform/prefs/SqliteError.h"

#include <sqlite3.h>

namespace gatecrash::platform {

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql) : connection(connection) {
    // If preparing fails, SQLite leaves the statement null, so nothing leaks even though a
    // throwing constructor skips the destructor.
    Check(sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                             &statement, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // Parameters count from 1, while columns count from 0. SQLITE_TRANSIENT makes SQLite copy the
    // text, so the view may end after the call.
    Check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int value) {
    Check(sqlite3_bind_int(statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(statement, index, value));
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement);
    // The statement stays active while a row is current. Binding again before stepping to the end
    // is refused by SQLite.
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) {
        // The message is copied before Reset, because later calls on the connection may replace
        // it.
        SqliteError error(result, sqlite3_errmsg(connection));
        Reset();
        throw error;
    }
    Reset();
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

int SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int(statement, column);
}

long long SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement, column);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, so it measures the UTF-8 form and keeps embedded
    // zero bytes. A NULL column reads as an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

void SqliteStatement::Execute(sqlite3* connection, const char* sql) {
    const int result = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) throw SqliteError(result, sqlite3_errmsg(connection));
}

void SqliteStatement::Check(int result) const {
    if (result != SQLITE_OK) throw SqliteError(result, sqlite3_errmsg(connection));
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

} // namespace gatecrash::platform
