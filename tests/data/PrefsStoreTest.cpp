/*
 * Exercises the key-value store in memory and on a SQLite file, where changes wait in a queue
 * until CommitPending, Save or the destructor writes them. File tests look at the result through a
 * second SQLite connection, a reopened store or the raw bytes, so they see what was stored and not
 * just what the first store remembers. Parameterised tests damage the file or put a foreign
 * database in its place, then expect Open to move it aside and start empty. The captured log is
 * checked as well, because Open reports such events there while still returning a usable store.
 */
#include "platform/prefs/PrefsStore.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"
#include "support/UnwritableFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

namespace gatecrash::platform {
namespace {

using testing::TempFolder;

// Reads without newline translation, so that a moved file can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes are written out before the caller opens the file again.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What another reader of the file sees right now: key -> "kind:value".
std::map<std::string, std::string> ReadRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // A separate read-only connection sees committed rows only, so changes still queued in a store
    // do not show up here.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // A row normally fills one of the three value columns, and coalesce takes the first that is
    // not NULL. Kind 0 is an int, 1 a float and 2 a string, so the int 2 reads as "0:2" and the
    // string "10" as "2:10".
    sqlite3_prepare_v2(db, "SELECT key, kind, coalesce(ivalue, fvalue, svalue) FROM prefs", -1, &statement,
                       nullptr);
    std::map<std::string, std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            std::to_string(sqlite3_column_int(statement, 1)) + ":" +
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
    // The text pointers belong to the statement and die with it; the map already holds copies.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Counts lines, not occurrences: a line that holds the text twice still counts once.
int LinesContaining(const LogCapture& logs, const std::string& text) {
    return static_cast<int>(std::count_if(logs.Lines().begin(), logs.Lines().end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& folder) {
    // The optional number at the end allows for a second copy made within the same second. The
    // whole name must match, so a "-wal" file moved along with a copy is not counted as another
    // copy.
    static const std::regex NAME(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (std::regex_match(entry.path().filename().string(), NAME)) found.push_back(entry.path());
    return found;
}

TEST(PrefsStoreTest, ValuesRoundTripAndMissingKeysAnswerTheDefault) {
    auto store = PrefsStore::InMemory();
    EXPECT_EQ(store->GetInt("Level"), 0);
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    EXPECT_FALSE(store->HasKey("Level"));

    store->SetInt("Level", 7);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "Ru Rez");
    EXPECT_EQ(store->GetInt("Level", 1), 7);
    EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Ru Rez");
    EXPECT_TRUE(store->HasKey("Level"));

    store->DeleteKey("Level");
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_FALSE(store->HasKey("volume"));
}

TEST(PrefsStoreTest, ReadingAKeyAsAnotherKindAnswersTheDefault) {
    auto store = PrefsStore::InMemory();
    store->SetInt("asInt", 5);
    store->SetFloat("asFloat", 2.5f);
    store->SetString("asString", "5");
    // Nothing is converted between kinds: the int 5 is not read as "5" or 5.0, nor the string "5"
    // as 5.
    EXPECT_EQ(store->GetString("asInt", "d"), "d");
    EXPECT_FLOAT_EQ(store->GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("asFloat", -1), -1);
    EXPECT_EQ(store->GetInt("asString", -1), -1);

    // A write replaces the kind together with the value, so the key stops answering as an int.
    store->SetString("asInt", "now text");
    EXPECT_EQ(store->GetInt("asInt", -1), -1);
    EXPECT_EQ(store->GetString("asInt"), "now text");
}

TEST(PrefsStoreTest, InMemoryCommitEmptiesTheQueue) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->HasPending());
    store->SetInt("Coin", 3);
    EXPECT_TRUE(store->HasPending());
    // There is no file to write, yet the queue is still emptied and the value stays readable, so
    // callers can commit without asking which sort of store they have.
    store->CommitPending();
    EXPECT_FALSE(store->HasPending());
    EXPECT_EQ(store->GetInt("Coin"), 3);
}

// The log capture exists before the test body starts, so it also sees what the first Open reports.
// The folder must be declared before the file path, whose initialiser uses it.
class PrefsFileTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefsStore> Open() { return PrefsStore::OpenFile(file); }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
    LogCapture logs;
};

TEST_F(PrefsFileTest, CommittedValuesSurviveReopening) {
    // Keys and values only travel as bound parameters, so quotes and SQL in them are plain text.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"", "empty key"},
        {"x'); DROP TABLE prefs; --", "it's \"quoted\""},
        {"SelectorchunksOrderIndexmin", "Ünïcødé ✓"},
        {"multi\nline", std::string("nul\0inside", 10)},
    };
    {
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        // The smallest int, written as a subtraction because 2147483648 on its own does not fit an
        // int.
        store->SetInt("Level", -2147483647 - 1);
        store->SetFloat("volume", 0.1f);
        // The last value was built with an explicit length of 10, three letters, the nul and six
        // more, so it checks that text is not cut at the nul.
        for (const auto& [key, value] : texts)
            store->SetString(key, value);
        store->Save();
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Level"), -2147483647 - 1);
    // Compared exactly, not approximately: a float widened to the double that SQLite stores comes
    // back as the same float.
    EXPECT_EQ(reopened->GetFloat("volume"), 0.1f);
    for (const auto& [key, value] : texts)
        EXPECT_EQ(reopened->GetString(key), value) << key;
    EXPECT_FALSE(logs.HasErrors());
}

TEST_F(PrefsFileTest, ChangesCommittedTogetherBecomeVisibleTogether) {
    auto store = Open();
    store->SetInt("Level", 1);
    store->SetInt("playTimesCount", 1);
    store->SetInt("loseTimesCount", 1);
    store->CommitPending();
    const std::map<std::string, std::string> before = {
        {"Level", "0:1"}, {"loseTimesCount", "0:1"}, {"playTimesCount", "0:1"}};
    ASSERT_EQ(ReadRows(file), before);

    store->SetInt("Level", 2);
    store->SetInt("playTimesCount", 2);
    store->DeleteKey("loseTimesCount");
    store->SetString("Coin", "10");
    // Two updates, a deletion and a new key are queued, and an outside reader still sees the old
    // rows, with none of the four applied early.
    EXPECT_EQ(ReadRows(file), before);
    EXPECT_TRUE(store->HasPending());

    store->CommitPending();
    const std::map<std::string, std::string> after = {
        {"Coin", "2:10"}, {"Level", "0:2"}, {"playTimesCount", "0:2"}};
    EXPECT_EQ(ReadRows(file), after);
    EXPECT_FALSE(store->HasPending());
}

TEST_F(PrefsFileTest, QueuedChangesKeepTheLastWritePerKey) {
    {
        auto store = Open();
        store->SetInt("gone", 1);
        store->SetInt("kept", 1);
        store->Save();
        store->SetInt("kept", 2);
        store->SetInt("kept", 3);
        // This key is already in the file, so the queued deletion has to reach it. The one for
        // "temporary" below cancels a write that was never committed.
        store->DeleteKey("gone");
        store->SetInt("reborn", 1);
        store->DeleteKey("reborn");
        // The write comes after the deletion and must win, or the key would be missing from the
        // file.
        store->SetInt("reborn", 4);
        store->SetInt("temporary", 5);
        store->DeleteKey("temporary");
    } // the destructor commits
    const std::map<std::string, std::string> expected = {{"kept", "0:3"}, {"reborn", "0:4"}};
    EXPECT_EQ(ReadRows(file), expected);
}

TEST_F(PrefsFileTest, DeleteAllClearsTheFileButKeepsLaterWrites) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 1);
    store->Save();
    store->SetInt("c", 1);
    // Clears the uncommitted "c" as well as the committed "a" and "b". Only "d", set afterwards,
    // may reach the file, so the clearing must be applied before the later writes.
    store->DeleteAll();
    store->SetInt("d", 2);
    store->Save();
    const std::map<std::string, std::string> expected = {{"d", "0:2"}};
    EXPECT_EQ(ReadRows(file), expected);
}

TEST_F(PrefsFileTest, AFailedCommitKeepsTheChangesAndRetries) {
    auto store = Open();
    store->SetInt("Level", 1);
    store->Save();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // store's commits fail for as long as this transaction is open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Level", 2);
    store->CommitPending();
    // A second failure in a row adds no further error line, so a game that commits every frame
    // does not flood its log while the file is locked.
    store->CommitPending();
    EXPECT_TRUE(store->HasPending());
    EXPECT_EQ(std::count_if(logs.Lines().begin(), logs.Lines().end(),
                            [](const LogLine& line) { return line.level == LogLevel::Error; }),
              1);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing was set again after the lock was released, so the 2 that arrives in the file must
    // have stayed in the queue through both failures.
    store->CommitPending();
    EXPECT_FALSE(store->HasPending());
    EXPECT_EQ(ReadRows(file).at("Level"), "0:2");
}

// The function gets the path of a file that does not exist yet and must leave a damaged one there.
// The name becomes part of the test's name, where GoogleTest accepts no spaces.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const DamageCase& damageCase, std::ostream* out) {
    *out << damageCase.name;
}

// The log file beside it lets the test check that both files are moved together.
void WriteGarbage(const std::filesystem::path& file) {
    WriteBytes(file, "this is not a database, just some bytes that happen to be here\n");
    WriteBytes(file.string() + "-wal", "stale log bytes");
}

// Fills the file with 300 rows, closes the store so that its destructor commits them, and only
// then cuts the end off. A SQLite file consists of whole pages of at least 512 bytes, so losing
// 100 bytes leaves the last page incomplete.
void Truncate(const std::filesystem::path& file) {
    {
        auto store = PrefsStore::OpenFile(file);
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 100);
}

class PrefsDamagedFileTest : public PrefsFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideUntouchedAndReplacedByAnEmptyStore) {
    GetParam().damage(file);
    // The bytes must be taken before Open, which moves the file away and creates a new one under
    // the same name.
    const std::string damagedBytes = ReadBytes(file);
    const bool hadLog = std::filesystem::exists(file.string() + "-wal");
    const std::string logBytes = hadLog ? ReadBytes(file.string() + "-wal") : "";
    // Drops whatever the damaging function logged through a store of its own, so that the count of
    // one below covers Open alone.
    logs.Clear();

    auto store = Open();
    const auto copies = CorruptCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), damagedBytes);
    if (hadLog) {
        EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), logBytes);
    }
    ASSERT_EQ(logs.Lines().size(), 1u);
    const LogLine& line = logs.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("'" + file.string() + "'"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("'" + copies[0].string() + "'"), std::string::npos) << line.text;

    EXPECT_TRUE(store->IsPersistent());
    // Truncate wrote this key, so finding it would mean that rows were salvaged from the damaged
    // file instead of starting empty.
    EXPECT_FALSE(store->HasKey("key0"));
    store->SetInt("Level", 3);
    // Destroying the store commits the value and closes the file. The reopening that follows must
    // find a sound file, so the log still holds just the one line about the damage.
    store.reset();
    EXPECT_EQ(Open()->GetInt("Level"), 3);
    EXPECT_EQ(logs.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamagedFileTest,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage},
                                           DamageCase{"Truncated", Truncate}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, ASecondDamageInTheSameSecondDoesNotOverwriteTheFirstCopy) {
    WriteBytes(file, "first garbage");
    // The returned store is a temporary that is destroyed at once, so the file is closed before
    // the next line overwrites it with new garbage.
    Open();
    WriteBytes(file, "second garbage");
    Open();
    std::vector<std::string> contents;
    for (const auto& copy : CorruptCopies(folder.Path()))
        contents.push_back(ReadBytes(copy));
    // A directory iterator has no fixed order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// SQL that makes a valid SQLite file which this game did not write.
struct ForeignCase {
    const char* name;
    const char* sql;
};

void PrintTo(const ForeignCase& foreignCase, std::ostream* out) {
    *out << foreignCase.name;
}

class PrefsForeignFileTest : public PrefsFileTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(PrefsForeignFileTest, IsMovedAsideUnwrittenAndReplacedByAnEmptyStore) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Read after the connection is closed, when the finished database is in the main file.
    const std::string bytes = ReadBytes(file);

    auto store = Open();
    const auto copies = CorruptCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    // Byte for byte, so not even the switch to write-ahead logging reached it.
    EXPECT_EQ(ReadBytes(copies[0]), bytes);
    // A log beside the copy would be a sign that the foreign database had been opened for writing.
    EXPECT_FALSE(std::filesystem::exists(copies[0].string() + "-wal"));
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(logs.Lines()[0].text.find("moved it to '" + copies[0].string() + "'"), std::string::npos)
        << logs.Lines()[0].text;
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Level"));
    store->SetInt("Level", 2);
    store.reset();
    EXPECT_EQ(Open()->GetInt("Level"), 2);
}

// SQLite opens each of these without complaint, so the store has to look at the schema and version
// itself. The first leaves user_version at its default of 0, the second has an extra table, the
// third has the wrong columns under version 1, and the last has a higher version, 99.
INSTANTIATE_TEST_SUITE_P(
    Foreign, PrefsForeignFileTest,
    ::testing::Values(ForeignCase{"AnotherProgramsPrefsTable", "CREATE TABLE prefs(a,b);"},
                      ForeignCase{"AnotherTableBesideOurs",
                                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                                  " ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID;"
                                  "CREATE TABLE scores(x); PRAGMA user_version = 1;"},
                      ForeignCase{"OurVersionOtherColumns",
                                  "CREATE TABLE prefs(key, value); PRAGMA user_version = 1;"},
                      ForeignCase{"ANewerSchemaVersion",
                                  "CREATE TABLE prefs(key TEXT PRIMARY KEY); PRAGMA user_version = 99;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, StoredValuesOfTheWrongTypeOrRangeReadAsTheDefaultWithAWarningNamingTheKey) {
    // Creates the file with its prefs table, so that the raw inserts below have something to write
    // to.
    Open()->Save();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The values are key, kind, ivalue, fvalue and svalue. SQLite column types are only
    // preferences, so an INTEGER column keeps 'abc' as text and 2.5 as a real, which is how such
    // rows can exist.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Level', 0, 'abc', NULL, NULL);"
                           "INSERT INTO prefs VALUES('Coin', 0, 99999999999, NULL, NULL);"
                           "INSERT INTO prefs VALUES('Gem', 0, 2.5, NULL, NULL);"
                           "INSERT INTO prefs VALUES('volume', 1, NULL, 1e300, NULL);"
                           "INSERT INTO prefs VALUES('name', 2, NULL, NULL, NULL);"
                           "INSERT INTO prefs VALUES('odd', 7, 1, NULL, NULL);"
                           "INSERT INTO prefs VALUES('Cash', 0, -2147483648, NULL, NULL);"
                           "INSERT INTO prefs VALUES('pitch', 1, NULL, 3, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = Open();
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    // 99999999999 is above 2147483647, the largest int, so the default is returned and not a
    // wrapped number. In the same way 1e300 is beyond the range of a float.
    EXPECT_EQ(store->GetInt("Coin", 0), 0);
    EXPECT_EQ(store->GetInt("Gem", 0), 0);
    EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    // Kind 7 is none of the three kinds, so the row counts as absent, although its ivalue holds a
    // valid integer.
    EXPECT_FALSE(store->HasKey("odd"));
    // The lower limit itself is still in range. The 3 stored for "pitch" was turned into 3.0 by
    // its REAL column, so it is a proper float.
    EXPECT_EQ(store->GetInt("Cash", 0), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("pitch"), 3.0f);
    for (const char* key : {"Level", "Coin", "Gem", "volume", "name", "odd"})
        EXPECT_EQ(LinesContaining(logs, "'" + std::string(key) + "'"), 1) << key;
    EXPECT_EQ(LinesContaining(logs, "'Level' should hold an int but holds the text 'abc'"), 1);
    EXPECT_EQ(LinesContaining(logs, "'Coin' should hold an int but holds the integer 99999999999"), 1);
    // Bad values are warnings, not errors: the file stays in use and the rest of its keys can be
    // read.
    EXPECT_FALSE(logs.HasErrors());

    // Run-end reads the file itself, with the same checks.
    EXPECT_EQ(store->StoredInt("Coin", -1), -1);
    EXPECT_EQ(store->StoredInt("Cash", 0), -2147483647 - 1);
}

TEST(PrefsStoreTest, ReadingAKeyAsAnotherKindWarnsOncePerKey) {
    auto store = PrefsStore::InMemory();
    LogCapture logs;
    store->SetString("Level", "3");
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    // The mismatched reads change nothing: the key still holds its string.
    EXPECT_EQ(store->GetString("Level"), "3");
    EXPECT_EQ(LinesContaining(logs, "Prefs key 'Level'"), 1);
}

TEST_F(PrefsFileTest, TheTestWriteAtOpenLeavesNoTrace) {
    {
        auto store = Open();
        store->SetInt("Level", 4);
    }
    // Taken after the first store has closed, so that any difference below can only come from the
    // second Open.
    const auto before = ReadRows(file);
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(ReadRows(file), before);
    // Asks the file and not the values in memory, so it shows that the store's own connection
    // still works after opening.
    EXPECT_EQ(store->StoredInt("Level"), 4);
    EXPECT_FALSE(store->HasPending());
}

TEST_F(PrefsFileTest, AFileThatCannotBeWrittenIsFoundAtOpen) {
    {
        auto store = Open();
        store->SetInt("Level", 3);
    }
    const std::string bytes = ReadBytes(file);
    testing::UnwritableFile unwritable(file);
    // Some systems or users can write to the file regardless, and then the test has nothing to
    // prove.
    if (!unwritable.Made()) GTEST_SKIP() << "cannot make an unwritable file here: " << unwritable.Why();
    std::string failure;
    // This call hands the reason back in the string and logs nothing, leaving the report to its
    // caller. Open below takes the same failure, logs it and falls back to memory.
    EXPECT_EQ(PrefsStore::OpenWritable(file, failure), nullptr);
    EXPECT_NE(failure.find("'" + file.string() + "'"), std::string::npos) << failure;
    EXPECT_FALSE(logs.HasErrors());
    EXPECT_EQ(ReadBytes(file), bytes);

    auto fallback = Open();
    EXPECT_FALSE(fallback->IsPersistent());
    EXPECT_EQ(LinesContaining(logs, "prefs are kept in memory only"), 1);
}

TEST_F(PrefsFileTest, AnUncreatableFolderFallsBackToMemory) {
    // A regular file takes the place of the parent folder, so creating the folder fails whatever
    // permissions the user has.
    WriteBytes(folder / "occupied", "a file where the folder should be");
    auto store = PrefsStore::OpenFile(folder / "occupied" / "prefs.db");
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(logs.Lines()[0].text.find((folder / "occupied").string()), std::string::npos);
    store->SetInt("Level", 2);
    // The memory fallback accepts writes and commits as usual, so play can go on, though nothing
    // reaches a file.
    store->CommitPending();
    EXPECT_EQ(store->GetInt("Level"), 2);
}

} // namespace
} // namespace gatecrash::platform
