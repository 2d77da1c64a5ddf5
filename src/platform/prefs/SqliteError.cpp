/*
 * Tells a damaged database file from other SQLite failures.
 */
#include "platform/prefs/SqliteError.h"

#include <sqlite3.h>

namespace gatecrash::platform {

bool SqliteError::IsCorruption() const {
    // Extended codes keep the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace gatecrash::platform
