#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/system/DataFolderLock.h"
#include "support/RoadAppFixture.h"
#include "support/UnwritableFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gatecrash::testing {
namespace {

using platform::PrefsStore;

// Wins level after level: each win reloads the scene and starts the next level.
constexpr const char* THREE_WINS = "0.5 tap 640 360\n1.0 key W\n1.2 key R\n1.6 tap 640 360\n2.0 key W\n"
                                   "2.2 key R\n2.6 tap 640 360\n3.0 key W\n";
constexpr int FRAMES = 220;

// Runs of the game against a data folder the way a player would meet it: in use, unwritable, not ours, or
// filling up during play.
class ProgressKeptTest : public RoadAppFixture {
protected:
    std::vector<std::string> Arguments() {
        const auto script = folder / "wins.txt";
        std::ofstream(script) << THREE_WINS;
        return {"--headless", "--debug",     "--frames",  std::to_string(FRAMES), "--seed",  "3",
                "--data",     data.string(), "--content", GATECRASH_CONTENT_DIR,  "--input", script.string()};
    }

    Output Run() {
        std::string arguments;
        for (const std::string& argument : Arguments())
            arguments += Quoted(argument) + " ";
        return Gatecrash(arguments);
    }

    // The same run with every file the game writes limited to `bytes`, as on a disk that is full at that
    // size. Both output streams go through a pipe, which the limit does not touch.
    Output RunWithFileLimit(rlim_t bytes) {
        std::vector<std::string> arguments = Arguments();
        std::array<int, 2> output{};
        EXPECT_EQ(pipe(output.data()), 0);
        const pid_t child = fork();
        if (child == 0) {
            const rlimit limit{bytes, bytes};
            dup2(output[1], STDOUT_FILENO);
            dup2(output[1], STDERR_FILENO);
            close(output[0]);
            std::vector<char*> argv{const_cast<char*>(GATECRASH_EXE)};
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            if (setrlimit(RLIMIT_FSIZE, &limit) == 0) execv(GATECRASH_EXE, argv.data());
            _exit(127);
        }
        close(output[1]);
        Output result;
        std::array<char, 4096> buffer{};
        for (ssize_t length; (length = read(output[0], buffer.data(), buffer.size())) > 0;)
            result.err.append(buffer.data(), static_cast<std::size_t>(length));
        close(output[0]);
        int status = 0;
        waitpid(child, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::istringstream lines(result.err);
        for (std::string line; std::getline(lines, line);)
            result.lines.push_back(line);
        return result;
    }

    std::string Stored() {
        const auto store = PrefsStore::OpenFile(data / "prefs.db");
        return "level=" + std::to_string(store->GetInt("Level", 1)) +
               " playTimesCount=" + std::to_string(store->GetInt("playTimesCount", 0)) +
               " loseTimesCount=" + std::to_string(store->GetInt("loseTimesCount", 0)) +
               " Coin=" + std::to_string(store->GetInt("Coin", 0)) +
               " Gem=" + std::to_string(store->GetInt("Gem", 0)) +
               " Cash=" + std::to_string(store->GetInt("Cash", 0));
    }

    // Some progress to lose: one win played.
    void PlayOnce() {
        const Output first = Run();
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_EQ(Stored(), "level=4 playTimesCount=3 loseTimesCount=0 Coin=0 Gem=0 Cash=0");
    }

    // Leaves `commits` committed writes in the write-ahead log without folding them into the file, as a run
    // that was cut off does, so the log is as long as a test needs; answers its size and one write's size.
    std::pair<std::uintmax_t, std::uintmax_t> FillLog(int commits) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
        sqlite3_stmt* pageSize = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &pageSize, nullptr);
        sqlite3_step(pageSize);
        const std::uintmax_t frame = 24 + static_cast<std::uintmax_t>(sqlite3_column_int(pageSize, 0));
        sqlite3_finalize(pageSize);
        // A write that changes nothing is skipped, so each commit changes a key of its own; the last takes it
        // away again.
        for (int i = 1; i < commits; ++i) {
            const std::string write =
                "INSERT OR REPLACE INTO prefs VALUES('fill', 0, " + std::to_string(i) + ", NULL, NULL)";
            sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "DELETE FROM prefs WHERE key = 'fill'", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const std::uintmax_t size = std::filesystem::file_size(data.string() + "/prefs.db-wal");
        EXPECT_EQ(size, 32 + commits * frame);
        return {size, frame};
    }

    static std::string RunEnd(const Output& output) {
        for (const std::string& line : output.lines) {
            const std::size_t at = line.find(" run-end ");
            if (line.starts_with("frame ") && at != std::string::npos) return line.substr(at + 9);
        }
        return "";
    }

    static int LinesOf(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
};

TEST_F(ProgressKeptTest, ASecondRunOnTheFolderIsRefusedAndAStaleLockIsTakenOver) {
    ASSERT_NO_FATAL_FAILURE(PlayOnce());
    {
        const auto held = platform::DataFolderLock::Acquire(data);
        ASSERT_NE(held.lock, nullptr) << held.failure;
        const Output refused = Run();
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err, "gatecrash: the data folder is in use by another run (pid " +
                                   std::to_string(getpid()) + ")\n");
        EXPECT_TRUE(refused.lines.empty());
        EXPECT_EQ(Stored(), "level=4 playTimesCount=3 loseTimesCount=0 Coin=0 Gem=0 Cash=0");
    }
    // The lock file still names this process, which no longer holds the folder.
    const Output taken = Run();
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
    EXPECT_EQ(RunEnd(taken), "level=7 playTimesCount=2 loseTimesCount=0 Coin=0 Gem=0 Cash=0");
}

TEST_F(ProgressKeptTest, AFolderWhereProgressCannotBeWrittenIsRefusedBeforePlayWithOneLine) {
    ASSERT_NO_FATAL_FAILURE(PlayOnce());
    const std::string before = Stored();
    {
        UnwritableFile unwritable(data / "prefs.db");
        if (!unwritable.Made()) GTEST_SKIP() << "cannot make an unwritable file here: " << unwritable.Why();
        const Output refused = Run();
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(LinesOf(refused.err), 1) << refused.err;
        EXPECT_TRUE(refused.err.starts_with("gatecrash: cannot keep progress in " + data.string()))
            << refused.err;
        EXPECT_TRUE(refused.lines.empty());
    }
    EXPECT_EQ(Stored(), before);

    std::ofstream(folder / "occupied") << "a file where the folder should be";
    data = folder / "occupied" / "data";
    const Output uncreatable = Run();
    EXPECT_EQ(uncreatable.exitCode, 2);
    EXPECT_EQ(uncreatable.err, "gatecrash: cannot keep progress in " + data.string() +
                                   ": the folder cannot be created (Not a directory)\n");
}

TEST_F(ProgressKeptTest, ADiskFullAtStartIsRefusedBeforePlay) {
    ASSERT_NO_FATAL_FAILURE(PlayOnce());
    // Room for what the log holds and not one write more.
    const auto [size, frame] = FillLog(8);
    const Output refused = RunWithFileLimit(size);
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_EQ(LinesOf(refused.err), 1) << refused.err;
    EXPECT_NE(refused.err.find("gatecrash: cannot keep progress in "), std::string::npos) << refused.err;
    EXPECT_EQ(Stored(), "level=4 playTimesCount=3 loseTimesCount=0 Coin=0 Gem=0 Cash=0");

    // No room at all: not even the lock file can take the run's pid.
    const Output none = RunWithFileLimit(0);
    EXPECT_EQ(none.exitCode, 2) << none.err;
    EXPECT_EQ(LinesOf(none.err), 1) << none.err;
}

TEST_F(ProgressKeptTest, ADiskThatFillsDuringPlayEndsWithWhatIsStoredAndItsOwnStatus) {
    ASSERT_NO_FATAL_FAILURE(PlayOnce());
    // Room for one more write: the test write at start takes it, and the run's first commit reuses it. The
    // shared-memory index beside the log needs 32 KiB, hence the length of the log.
    const auto [size, frame] = FillLog(7);
    const Output played = RunWithFileLimit(size + frame);
    EXPECT_EQ(played.exitCode, 4) << played.err;
    const std::string runEnd = RunEnd(played);
    EXPECT_EQ(runEnd, Stored() + " saved=false") << played.err;
    EXPECT_NE(played.err.find("Prefs could not be saved"), std::string::npos) << played.err;
    // Three wins played, and not all of them kept.
    int wins = 0;
    for (const std::string& line : played.lines)
        wins += line.find(" level-finished ") != std::string::npos;
    EXPECT_EQ(wins, 3);
    EXPECT_NE(Stored(), "level=7 playTimesCount=2 loseTimesCount=0 Coin=0 Gem=0 Cash=0");
}

TEST_F(ProgressKeptTest, APrefsFileOfAnotherProgramIsMovedAsideAndTheGameStartsEmpty) {
    std::filesystem::create_directories(data);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a,b);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const Output played = Run();
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(RunEnd(played), "level=4 playTimesCount=3 loseTimesCount=0 Coin=0 Gem=0 Cash=0");
    static const std::regex MOVED(
        R"(error: Prefs file '.*prefs\.db' is not a prefs database of this game .* moved it )"
        R"(to '.*prefs\.db\.corrupt-[0-9-]+' and started with empty prefs\.\n)");
    EXPECT_TRUE(std::regex_search(played.err, MOVED)) << played.err;
}

} // namespace
} // namespace gatecrash::testing
