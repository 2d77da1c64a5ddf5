#pragma once

#include <filesystem>
#include <string>

namespace gatecrash::testing {

// Makes a file unwritable for this process while it lives: write permission taken away, or for root (whom
// permissions do not stop) the immutable attribute where the file system has one. Made() says whether either
// worked, and Why() why not, for the test's skip message.
class UnwritableFile {
public:
    explicit UnwritableFile(std::filesystem::path file);
    ~UnwritableFile();
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool Made() const { return made; }
    const std::string& Why() const { return why; }

private:
    bool SetImmutable(bool on);

    std::filesystem::path file;
    bool asRoot;
    bool made = false;
    std::string why;
};

} // namespace gatecrash::testing
