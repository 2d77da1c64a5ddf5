#pragma once

#include "platform/core/Core.h"

#include <gtest/gtest.h>

#include <memory>

namespace gatecrash::testing {

// A fresh engine and scene per test, stepped by hand with a fixed frame time, and every log line captured.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    EngineFixture();
    ~EngineFixture() override;

    platform::Engine& Engine() { return *engine; }
    platform::Scene& Scene() { return engine->GetScene(); }
    const platform::LogCapture& Logs() const { return logs; }

    platform::SceneObject& Create(std::string name = "SceneObject", platform::Transform* parent = nullptr) {
        return Scene().CreateObject(std::move(name), parent);
    }
    void Step(int frames = 1, float frameTime = FRAME) { engine->StepFrames(frames, frameTime); }
    void Advance(float seconds, float frameTime = FRAME) { engine->Advance(seconds, frameTime); }

private:
    platform::LogCapture logs;
    std::unique_ptr<platform::Engine> engine;
};

} // namespace gatecrash::testing
