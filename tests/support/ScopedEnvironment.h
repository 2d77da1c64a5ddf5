/*
 * Changes environment variables for the lifetime of an object and restores them in its destructor.
 * The environment belongs to the whole process, so the change is visible beyond the test's own
 * code.
 */
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gatecrash::testing {

// Sets (or with nullopt removes) environment variables for one test and puts the old values back at its end.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
        for (const auto& [name, value] : values) {
            // The old value is copied into a string before Apply, because setenv may invalidate
            // the pointer getenv returned. A variable that was unset is saved as nullopt and
            // removed again later, which keeps it distinct from an empty one.
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Apply(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved)
            Apply(name, value);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Names are kept as bare pointers, so they must outlive this object, as string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

} // namespace gatecrash::testing
