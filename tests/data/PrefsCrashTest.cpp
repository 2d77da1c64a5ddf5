#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gatecrash::platform {
namespace {

constexpr std::array<const char*, 6> LEVEL_KEYS = {"Level", "playTimesCount",           "loseTimesCount",
                                                   "Coin",  "SelectorchunksOrderIndex", "gatesOrderIndex"};
constexpr int TRIALS = 200;
constexpr int MAX_KILL_DELAY_US = 3000;

// Commits the whole level state again and again, each time with the next counter, until it is killed. It
// tells the parent through `ready` once the store is open, so that the kill lands among the commits however
// long the open takes on a loaded machine.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int ready) {
    auto store = PrefsStore::OpenFile(file);
    int counter = store->GetInt("Level");
    if (write(ready, "r", 1) != 1) _exit(1);
    for (int commit = 0; commit < 1000000; ++commit) {
        ++counter;
        for (const char* key : LEVEL_KEYS)
            store->SetInt(key, counter);
        store->SetString("levelName", std::to_string(counter));
        store->CommitPending();
    }
    _exit(0);
}

TEST(PrefsCrashTest, AKilledWriterLeavesEachCommitWholeOrAbsent) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.db";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killDelay(0, MAX_KILL_DELAY_US);
    LogCapture logs;
    int lastSeen = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        std::array<int, 2> ready{};
        ASSERT_EQ(pipe(ready.data()), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(file, ready[1]);
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1)
            << "the writer died before its store was open in trial " << trial;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(killDelay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial;

        auto store = PrefsStore::OpenFile(file);
        ASSERT_TRUE(store->IsPersistent());
        // Before the first commit every key is absent and reads as 0, like the counter before it starts.
        const int counter = store->GetInt("Level");
        for (const char* key : LEVEL_KEYS)
            ASSERT_EQ(store->GetInt(key), counter) << key << " in trial " << trial;
        ASSERT_EQ(store->GetString("levelName", "0"), std::to_string(counter)) << "trial " << trial;
        ASSERT_GE(counter, lastSeen) << "a commit seen earlier was lost in trial " << trial;
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, 0);
    EXPECT_FALSE(logs.HasErrors());
}

} // namespace
} // namespace gatecrash::platform
