#pragma once

#include "platform/runtime/GameRuntime.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gatecrash::testing {

// The shipped content run in process, with real physics, tweens and a scripted pointer, and its progress in a
// data folder of the test's own.
class ShippedGameFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    // The data folder is set first: the runtime opens its prefs store there.
    explicit ShippedGameFixture(const std::string& folderPrefix);
    ~ShippedGameFixture() override;

    // A runtime on the shipped content, seed 7, fed by the input script.
    void MakeRuntime(const char* script, bool inMemoryPrefs);
    void Frame();
    // Frames until `seconds` of unscaled time have passed.
    void RunUntil(float seconds);
    // Whether the object at the scene path exists and is active in the hierarchy.
    bool Active(const char* path) const;

    TempFolder data;
    // The content the runtime plays; the shipped content unless a test points it elsewhere.
    std::filesystem::path content = GATECRASH_CONTENT_DIR;
    std::unique_ptr<platform::GameRuntime> runtime;
};

} // namespace gatecrash::testing
