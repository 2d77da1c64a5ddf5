#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gatecrash::platform {
namespace {

constexpr std::array<const char*, 6> LEVEL_KEYS = {"Level", "playTimesCount",           "loseTimesCount",
                                                   "Coin",  "SelectorchunksOrderIndex", "gatesOrderIndex"};
constexpr int TRIALS = 360;
constexpr int MAX_COMMIT_KILL_DELAY_US = 3000;
// Sent once the writer's store is open; every other report is the number of a commit that succeeded.
constexpr int READY = -1;

// What a trial's kill is aimed at: the commits of an open store, or the open itself while it creates a new
// file or moves a damaged one aside.
enum class Aim { Commits, Creation, MoveAside };
constexpr std::array<const char*, 3> AIM_NAMES = {"commits", "creation", "move-aside"};

void Report(int acks, int number) {
    if (write(acks, &number, sizeof number) != sizeof number) _exit(1);
}

// Plays the game's part: a store opened as the game opens it, installed in an engine, and one level commit
// per frame, through the engine's end-of-frame commit, each with the next number in every key. The number of
// each frame whose commit succeeded goes to the parent, until the parent kills it.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int acks) {
    Log::SetSink([](LogLevel, std::string_view) {});
    Engine engine;
    PrefsStore& store = Prefs::Install(engine, PrefsStore::OpenFile(file));
    Report(acks, READY);
    for (int number = store.GetInt("Level") + 1;; ++number) {
        for (const char* key : LEVEL_KEYS)
            Prefs::SetInt(key, number);
        Prefs::SetString("levelName", std::to_string(number));
        engine.Frame(1.0f / 60.0f);
        if (!store.HasPending()) Report(acks, number);
    }
}

void Prepare(const std::filesystem::path& file, Aim aim) {
    if (aim == Aim::Commits) return;
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
    std::filesystem::remove(file);
    if (aim == Aim::MoveAside) std::ofstream(file) << "not a database, as a file cut off by a crash may be";
}

struct Reports {
    bool ready = false;
    int lastAcknowledged = 0; // 0: none
};

Reports ReadReports(int acks) {
    Reports reports;
    int number = 0;
    while (read(acks, &number, sizeof number) == sizeof number) {
        if (number == READY)
            reports.ready = true;
        else
            reports.lastAcknowledged = number;
    }
    return reports;
}

int CountMovedAside(const LogCapture& logs) {
    int moved = 0;
    for (const LogLine& line : logs.Lines())
        moved += line.level == LogLevel::Error && line.text.find("moved it to") != std::string::npos;
    return moved;
}

TEST(PrefsCrashTest, EveryAcknowledgedCommitSurvivesAKillAndNoneIsHalfWritten) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.db";
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // How long the writer takes to open its store, learned from the trials that wait for it, so that kills
    // aimed at the open land throughout it on a slow or loaded machine as on a fast one.
    double openMicroseconds = 2000;
    std::array<int, 3> killsDuringOpen{}, trials{};
    int acknowledged = 0, stored = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        const Aim aim = trial % 2 == 0 ? Aim::Commits : (trial % 4 == 1 ? Aim::Creation : Aim::MoveAside);
        const int baseline = aim == Aim::Commits ? stored : 0;
        Prepare(file, aim);
        std::array<int, 2> acks{};
        ASSERT_EQ(pipe(acks.data()), 0);
        const auto forked = std::chrono::steady_clock::now();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            RunWriter(file, acks[1]);
        }
        close(acks[1]);
        if (aim == Aim::Commits) {
            int ready = 0;
            ASSERT_EQ(read(acks[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready))
                << "the writer died before its store was open in trial " << trial;
            const std::chrono::duration<double, std::micro> open = std::chrono::steady_clock::now() - forked;
            openMicroseconds = 0.8 * openMicroseconds + 0.2 * open.count();
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<int>(unit(random) * MAX_COMMIT_KILL_DELAY_US)));
        } else {
            std::this_thread::sleep_until(
                forked + std::chrono::microseconds(static_cast<int>(unit(random) * 1.5 * openMicroseconds)));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial;
        const Reports reports = ReadReports(acks[0]);
        close(acks[0]);
        const auto index = static_cast<std::size_t>(aim);
        ++trials[index];
        killsDuringOpen[index] += aim != Aim::Commits && !reports.ready;

        LogCapture logs;
        auto store = PrefsStore::OpenFile(file);
        ASSERT_TRUE(store->IsPersistent()) << "trial " << trial;
        // A file cut off before the writer moved it aside is moved aside now; nothing else may be damaged.
        const int moved = CountMovedAside(logs);
        if (aim != Aim::MoveAside || reports.ready) {
            EXPECT_EQ(moved, 0) << "trial " << trial;
        }
        EXPECT_EQ(logs.HasErrors(), moved > 0) << "trial " << trial;
        // Before the first commit every key is absent and reads as 0, like the number before it starts.
        const int number = store->GetInt("Level");
        for (const char* key : LEVEL_KEYS)
            ASSERT_EQ(store->GetInt(key), number) << "half a commit: " << key << " in trial " << trial;
        ASSERT_EQ(store->GetString("levelName", "0"), std::to_string(number))
            << "half a commit in trial " << trial;
        // Every acknowledged commit is there; at most the one in flight when the kill came is there as well.
        const int floor = reports.lastAcknowledged > 0 ? reports.lastAcknowledged : baseline;
        ASSERT_GE(number, floor) << "an acknowledged commit was lost in trial " << trial << " ("
                                 << AIM_NAMES[index] << ")";
        ASSERT_LE(number, floor + 1) << "a commit nobody made is stored in trial " << trial;
        acknowledged += reports.lastAcknowledged > 0 ? reports.lastAcknowledged - baseline : 0;
        stored = number;
    }
    std::cout << "kills " << TRIALS << ", acknowledged commits " << acknowledged
              << ", lost 0, half-written 0; kills"
              << " during the open: creation " << killsDuringOpen[1] << " of " << trials[1] << ", move-aside "
              << killsDuringOpen[2] << " of " << trials[2] << "; open takes about "
              << static_cast<int>(openMicroseconds) << " us\n";
    EXPECT_GT(acknowledged, TRIALS);
    EXPECT_GT(killsDuringOpen[1], 0);
    EXPECT_GT(killsDuringOpen[2], 0);
}

} // namespace
} // namespace gatecrash::platform
