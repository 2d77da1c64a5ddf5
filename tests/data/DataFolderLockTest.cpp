/*
 * Tests the lock that keeps two runs from using one data folder. An attempt has three outcomes,
 * told apart by its fields: a lock, the process id of the holder, or a failure text. The lock
 * lasts as long as the returned object, and the holder's id is kept as text in a file in the
 * folder.
 */
#include "platform/system/DataFolderLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace gatecrash::platform {
namespace {

std::string LockFileText(const std::filesystem::path& folder) {
    std::ifstream in(folder / DataFolderLock::FILE_NAME);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolderLockTest, ASecondLockOnTheFolderIsRefusedAndNamesTheHolder) {
    testing::TempFolder folder;
    // Not created here, so Acquire has to make the folder itself.
    const auto data = folder / "data";
    auto first = DataFolderLock::Acquire(data);
    ASSERT_NE(first.lock, nullptr) << first.failure;
    EXPECT_EQ(LockFileText(data), std::to_string(getpid()) + "\n");

    // Asked from the same process on purpose: the lock must refuse this too, which a lock owned by
    // the process as a whole would not.
    const auto second = DataFolderLock::Acquire(data);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_EQ(second.holder, getpid());
    // Being held by someone is not a failure, so the text stays empty.
    EXPECT_TRUE(second.failure.empty());

    // Destroying the lock object is what frees the folder.
    first.lock.reset();
    EXPECT_NE(DataFolderLock::Acquire(data).lock, nullptr);
}

TEST(DataFolderLockTest, ALockFileLeftByADeadRunIsTakenOver) {
    testing::TempFolder folder;
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    // The child leaves with _exit so that it runs no exit handlers and does not flush output
    // buffers copied from the test process.
    if (dead == 0) _exit(0);
    // Until it is waited for, the ended child still occupies its process id and could pass for a
    // running holder.
    waitpid(dead, nullptr, 0);
    std::ofstream(folder / DataFolderLock::FILE_NAME) << dead << "\n";

    const auto attempt = DataFolderLock::Acquire(folder.Path());
    ASSERT_NE(attempt.lock, nullptr) << attempt.failure;
    EXPECT_EQ(LockFileText(folder.Path()), std::to_string(getpid()) + "\n");
}

TEST(DataFolderLockTest, AFolderThatCannotBeMadeIsAFailureNotAHolder) {
    testing::TempFolder folder;
    // A regular file in the middle of the path makes creation fail for each user, root included,
    // which permission bits would not.
    std::ofstream(folder / "occupied") << "a file where the folder should be";
    const auto attempt = DataFolderLock::Acquire(folder / "occupied" / "data");
    EXPECT_EQ(attempt.lock, nullptr);
    EXPECT_EQ(attempt.holder, 0);
    EXPECT_NE(attempt.failure.find("cannot be created"), std::string::npos) << attempt.failure;
}

} // namespace
} // namespace gatecrash::platform
