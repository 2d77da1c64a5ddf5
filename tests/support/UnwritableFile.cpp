/*
 * Blocks writing to a file for the lifetime of an object, by permission bits or, for root, by the
 * immutable attribute. The constructor records whether that worked, and the destructor undoes only
 * what was made. An immutable file cannot be deleted either, so the object has to go before the
 * folder that holds the file.
 */
#include "support/UnwritableFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace gatecrash::testing {

UnwritableFile::UnwritableFile(std::filesystem::path file) : file(std::move(file)), asRoot(geteuid() == 0) {
    if (asRoot) {
        made = SetImmutable(true);
        if (!made) why = std::string("the immutable attribute cannot be set here: ") + std::strerror(errno);
        return;
    }
    std::error_code error;
    // The parameter of the same name has been moved from, so the member must be named through
    // this.
    std::filesystem::permissions(this->file,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove, error);
    made = !error;
    if (!made) why = "write permission cannot be taken away: " + error.message();
}

UnwritableFile::~UnwritableFile() {
    if (!made) return;
    if (asRoot) {
        SetImmutable(false);
        return;
    }
    std::error_code error;
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
}

bool UnwritableFile::SetImmutable(bool on) {
    // Read access is enough for these ioctl calls, and an immutable file could not be opened for
    // writing when the flag is to be cleared.
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    int flags = 0;
    bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The current flags are read first so that the file's other attributes survive the change.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // close may overwrite errno, which the constructor still needs for its message.
    const int saved = errno;
    close(descriptor);
    errno = saved;
    return done;
}

} // namespace gatecrash::testing
