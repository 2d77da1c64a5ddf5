#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash {

// Keeps a single live instance of a component type: a later copy removes its own scene object. With
// dontDestroyOnLoad the kept one survives scene loads.
class OnlyOne : public platform::Component {
public:
    platform::Ref<platform::Component> _object;
    bool dontDestroyOnLoad = false;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override { Check(); }

    void Check();

private:
    // Live components of `_object`'s type, leaving out those whose keeper is already removing them.
    int CountKept() const;
    static bool IsBeingRemoved(const platform::Component& component);

    bool removing = false;
};

} // namespace gatecrash
