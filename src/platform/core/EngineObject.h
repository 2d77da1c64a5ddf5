#pragma once

#include <memory>

namespace gatecrash::platform {

class EngineObject;

namespace detail {
// Shared by an object and every handle to it; cleared when the object dies, so handles read empty afterwards.
struct LifeToken {
    explicit LifeToken(EngineObject* target) : target(target) {}
    EngineObject* target;
};
} // namespace detail

// Base of everything a Ref can point to: scene objects and components.
class EngineObject {
public:
    EngineObject() : life(std::make_shared<detail::LifeToken>(this)) {}
    virtual ~EngineObject() { life->target = nullptr; }
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    const std::shared_ptr<detail::LifeToken>& LifeHandle() const { return life; }

private:
    std::shared_ptr<detail::LifeToken> life;
};

} // namespace gatecrash::platform
