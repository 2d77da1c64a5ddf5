/*
 * Assembles a playable scene around the player and drives it through the joystick. MakeGame
 * destroys what an earlier call made, reloads the flow managers, builds floor, joystick, state,
 * player and camera rig, then runs one physics step. It must come before steering, since the
 * joystick pointer is null until then. Objects passed through Made are the ones the next MakeGame
 * removes.
 */
#include "support/PlayerFixture.h"

#include "support/PhysicsFixture.h"

#include "platform/camera/Camera.h"
#include "platform/device/Haptics.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::testing {

using namespace platform;

namespace {
constexpr Vector2 SCREEN_CENTRE{640, 360};
constexpr float STICK_SIZE = 200;
} // namespace

std::vector<GameState::StateSettings> PlayerFixture::DefaultSettings() {
    GameState::StateSettings boost;
    boost.state = GameStates::BoostPlay;
    boost._cameraFieldOfView = true;
    boost.cameraFieldOfView = BOOST_FOV;
    boost._cameraRotation = true;
    boost.cameraRotation = {10, 20, 0};
    boost._cameraOffset = true;
    boost.cameraOffset = {1, 2, -3};
    // Starts as a copy of boost, so the three enabling flags and the camera offset carry over;
    // only the state, field of view and rotation differ.
    GameState::StateSettings final = boost;
    final.state = GameStates::FinalPlay;
    final.cameraFieldOfView = FINAL_FOV;
    final.cameraRotation = {30, 0, 0};
    return {boost, final};
}

PlayerFixture::PlayerFixture() {
    PhysicsWorld::Install(Engine());
    TweenEngine::Install(Engine());
    haptics =
        static_cast<RecordingHaptics*>(&Haptics::Install(Engine(), std::make_unique<RecordingHaptics>()));
}

SceneObject& PlayerFixture::Made(SceneObject& object) {
    // Only root objects need listing here; the joystick and the camera go with their parents.
    made.emplace_back(&object);
    return object;
}

void PlayerFixture::MakeGame(Setup setup) {
    // The managers are not in this list because Load replaces them itself. References that no
    // longer hold an object are skipped.
    for (const Ref<SceneObject>& object : made)
        if (object) Scene().DestroyImmediate(*object);
    made.clear();
    haptics->Clear();
    Load();
    phases.clear();
    // The top is at y = 0 and the floor runs from z = -50 to 250, with x from -10 to 10.
    Made(BoxObject(Scene(), "Floor", {0, -0.5f, 100}, {20, 1, 300}, false));

    auto& canvas = Made(Create("HUD")).AddComponent<Canvas>();
    auto& stick = Create("Joystick", &canvas.GetTransform()).AddComponent<RectTransform>();
    stick.SetSizeDelta({STICK_SIZE, STICK_SIZE});
    // Made ahead of the batch, so the player can be given the pointer before its OnCreate.
    joystick = &stick.GetSceneObject().AddComponent<Joystick>();

    Scene().BeginCreationBatch();
    auto& state = Made(Create("GameState")).AddComponent<GameState>();
    state.stateSettings = setup.stateSettings;
    SceneObject* body = nullptr;
    if (setup.withPlayer) {
        body = &Made(Create("Player"));
        body->SetTag("Player");
        // Half the capsule's height of 2 is 1, so its lower end just meets the floor.
        body->GetTransform().SetPosition({0, 1, 0});
        auto& rb = body->AddComponent<RigidBody>();
        rb.SetUseGravity(false);
        rb.SetConstraints(RigidBodyConstraints::FreezeRotation);
        body->AddComponent<CapsuleCollider>();
        auto& player = body->AddComponent<Player>();
        player.joystick = joystick;
        if (setup.configure) setup.configure(player);
    }
    SceneObject& rig = Made(Create("CameraRig"));
    rig.GetTransform().SetPosition({0, 6, -8});
    auto& cameraManager = rig.AddComponent<CameraManager>();
    // Without a player the rig has no target, so following is turned off.
    cameraManager.follow = body != nullptr;
    if (body) cameraManager.targetPlayer = &body->GetTransform();
    Create("Camera", &rig.GetTransform()).AddComponent<Camera>().fieldOfView = 60;
    Scene().EndCreationBatch();

    // Subscribed after the batch, so a phase entered while the components are being created is not
    // listed, but one entered in the step below is.
    state.OnStateChangeEvent += [this](GameStates entered) { phases.push_back(platform::EnumName(entered)); };
    StepPhysics();
}

void PlayerFixture::Steer(float axis) {
    // Half the stick's size counts as full deflection: axis 1 drags to x = 640 + 100 = 740 and
    // axis -1 to 540. No release is sent, so the stick stays held.
    joystick->OnPointerEvent(EventTriggerType::Drag,
                             {SCREEN_CENTRE + Vector2(axis * STICK_SIZE / 2, 0), {}, {}});
}

SceneObject& PlayerFixture::Obstacle(const std::string& tag, bool trigger, float z) {
    // As wide as the floor, so the player cannot go round it. At z = 3 its near face is at 2.5,
    // and it spans y from 0 to 2.
    SceneObject& object = Made(BoxObject(Scene(), "Obstacle", {0, 1, z}, {20, 2, 1}, trigger));
    object.SetTag(tag);
    return object;
}

} // namespace gatecrash::testing
