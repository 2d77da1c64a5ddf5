#pragma once

namespace gatecrash {

// Implemented by components on pooled objects that want to hear when the pool hands them out or takes them
// back.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;

    virtual void OnObjectSpawn() = 0;
    virtual void OnObjectReturn() = 0;
};

} // namespace gatecrash
