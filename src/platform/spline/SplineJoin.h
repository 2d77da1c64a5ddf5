#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {

class SplineComputer;
class Transform;

// Replaces the points of the spline on its object with the anchors found under `source`, in hierarchy order,
// so that a road assembled from pieces at run time gets one spline through all of them. It joins on creation
// (place it after whatever builds the road); points closer than `weld` to the one before are dropped, and
// each handle reaches a third of the way to its neighbour, so straight runs stay straight. With fewer than two
// anchors it logs an error and leaves the spline's own points, which then still make a playable path.
class SplineJoin : public Component {
public:
    Ref<Transform> source;
    float weld = 0.01f;

    // Whether the last join found enough anchors.
    bool Joined() const { return joined; }
    // Joins again, for a road that changed after creation.
    void Join();

    void Reflect(FieldVisitor& v) override;
    void OnCreate() override;

private:
    bool joined = false;
};

} // namespace gatecrash::platform
