#pragma once

namespace gatecrash::platform {

// Sets a flag for the length of a scope and clears it on leaving, also when a callback inside throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
};

} // namespace gatecrash::platform
