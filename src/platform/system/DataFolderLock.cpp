#include "platform/system/DataFolderLock.h"

#include "platform/system/FileSizeSignal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace gatecrash::platform {
namespace {

std::string SystemError(const std::string& what) {
    return what + " (" + std::strerror(errno) + ")";
}

pid_t ReadHolder(int descriptor) {
    char text[32] = {};
    const ssize_t length = pread(descriptor, text, sizeof text - 1, 0);
    return length > 0 ? static_cast<pid_t>(std::atol(text)) : 0;
}

bool WriteHolder(int descriptor) {
    const std::string text = std::to_string(getpid()) + "\n";
    return ftruncate(descriptor, 0) == 0 &&
           pwrite(descriptor, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

} // namespace

DataFolderLock::Attempt DataFolderLock::Acquire(const std::filesystem::path& folder) {
    IgnoreFileSizeSignal();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {nullptr, 0, "the folder cannot be created (" + error.message() + ")"};
    const std::filesystem::path file = folder / FILE_NAME;
    // Close-on-exec, so a program the game starts (a browser) does not go on holding the folder.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return {nullptr, 0, SystemError("its lock file cannot be opened")};
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        Attempt refused;
        if (errno == EWOULDBLOCK)
            refused.holder = ReadHolder(descriptor);
        else
            refused.failure = SystemError("its lock file cannot be locked");
        close(descriptor);
        return refused;
    }
    std::unique_ptr<DataFolderLock> lock(new DataFolderLock(descriptor));
    if (!WriteHolder(descriptor)) return {nullptr, 0, SystemError("its lock file cannot be written")};
    return {std::move(lock), 0, ""};
}

DataFolderLock::~DataFolderLock() {
    // The file stays: removing it races with a run that has just opened it, which would then lock a file that
    // a third run no longer finds.
    close(descriptor);
}

} // namespace gatecrash::platform
