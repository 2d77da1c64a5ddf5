/*
 * Funnels the typed Value overrides of a visitor into one Plain function of the derived class,
 * chosen at compile time. A call arrives through the virtual Value for its type, and Self turns
 * the base into Derived to reach Plain with the type still known.
 */
#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// Sends every plain value kind to Derived::Plain(name, value), so a visitor that treats them alike (reading,
// replaying, recording) writes that once.
template <class Derived> class PlainValueVisitor : public FieldVisitor {
public:
    // Plain must be accessible from this base and accept each of the types below, by template or
    // by overloads. The value is passed by reference, so Plain can change the caller's field.
    void Value(std::string_view name, bool& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, int& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, float& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, std::string& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, Vector2& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, Vector3& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, Vector3Int& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, Quaternion& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, Color& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, Gradient& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, AnimationCurve& value) override { Self().Plain(name, value); }
    void Value(std::string_view name, AssetReference& value) override { Self().Plain(name, value); }

private:
    // The unchecked cast is valid only when Derived is the very class that inherits from
    // PlainValueVisitor<Derived>.
    Derived& Self() { return static_cast<Derived&>(*this); }
};

} // namespace gatecrash::platform
