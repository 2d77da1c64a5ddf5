#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

namespace gatecrash::platform {

// One run per data folder: an advisory lock on the folder's lock file, held while the object lives, with the
// holder's pid written in it so that a refused run can name the holder. The system drops the lock when its
// holder ends, however it ends, so a lock file left behind by a dead run is simply taken over.
class DataFolderLock {
public:
    struct Attempt {
        // Null when the folder is taken or cannot be used.
        std::unique_ptr<DataFolderLock> lock;
        // When the folder is taken: the run that holds it (0 while that run has yet to write its pid).
        pid_t holder = 0;
        // Why the folder cannot be used; empty when it is taken or locked.
        std::string failure;
    };

    static constexpr const char* FILE_NAME = "gatecrash.lock";

    // Creates the folder when needed and locks it without waiting.
    static Attempt Acquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : descriptor(descriptor) {}

    int descriptor;
};

} // namespace gatecrash::platform
