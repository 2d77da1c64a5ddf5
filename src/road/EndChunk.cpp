#include "road/EndChunk.h"

#include "flow/GameState.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<EndChunk>("EndChunk");
} // namespace

void EndChunk::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "confetti", confetti);
}

void EndChunk::OnTriggerBegin(platform::Collider& other) {
    if (!other.GetSceneObject().CompareTag("Player")) return;
    // A runner train is one player: its first runner starts the finish, and the others only follow it in.
    const bool train = !Player::player.Get();
    if (train && reached) return;
    reached = true;
    if (confetti) confetti->SetActive(true);
    if (GameState* state = GameState::inst.Get())
        state->fsm.ChangeState(GameState::States::BoostPlay);
    else
        platform::Log::Error("EndChunk: no GameState in the scene; the boost run cannot start");
}

} // namespace gatecrash
