#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace gatecrash::platform {

// A prepared statement kept for the connection's lifetime. Failures throw SqliteError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, int value);
    SqliteStatement& Bind(int index, double value);

    // Advances to the next row; false once the statement is done, which also makes it ready for reuse.
    bool Step();
    // Steps to the end, for statements that return no rows.
    void Run();

    int ColumnInt(int column) const;
    long long ColumnInt64(int column) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL: what the row really holds.
    int ColumnType(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

    // Runs one-off SQL (schema changes, pragmas without a result).
    static void Execute(sqlite3* connection, const char* sql);

private:
    void Check(int result) const;
    void Reset();

    sqlite3* connection;
    sqlite3_stmt* statement = nullptr;
};

} // namespace gatecrash::platform
