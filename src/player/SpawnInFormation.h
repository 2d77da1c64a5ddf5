#pragma once

#include "platform/core/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "player/Dimensions.h"
#include "player/FormationShape.h"

namespace gatecrash::platform {
class Template;
}

namespace gatecrash {

// Builds a formation of its own children when it is created; while `update` is on and the update routine
// runs, it re-places them every frame.
class SpawnInFormation : public platform::Component {
public:
    Dimensions dimensions = Dimensions::_2D;
    platform::AssetReference template_;
    FormationShape formation = FormationShape::Square;
    int count = 20;
    platform::Vector3 radius{1, 1, 1};
    platform::Vector3 angle{10, 10, 0};
    bool update = false;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // Run by the editing tools when a field changes: with `update` on, (re)starts the update routine.
    void UpdateShape();

private:
    void GenerateFormation(FormationShape shape);
    void UpdateFormation(FormationShape shape);
    void Build(const platform::Template* source, FormationShape shape);
    platform::Routine UpdateRoutine();

    platform::RoutineHandle updateRoutine;
};

} // namespace gatecrash
