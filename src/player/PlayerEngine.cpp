/*
 * Moves a train of runners along a spline and turns presses into jumps and slides. OnCreate
 * collects the runners and links wagon to wagon, OnStart connects input, game start and the motion
 * event, and OnUpdate times the press. The leader acts at once, while followers get the same move
 * queued with the engine's percent and perform it when their own tracer gets there. Runners join
 * at the front by touch or at the back through a gate, and leave through RemoveWagons. Those paths
 * have to keep the players list, the wagon links and firstPlayer in step.
 */
#include "player/PlayerEngine.h"

#include "flow/CameraManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayingMenu.h"
#include "flow/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/Wagon.h"
#include "platform/ui/Text.h"
#include "player/PlayersManager.h"
#include "player/SimplePlayer.h"
#include "toolkit/ObjectPooler.h"

#include <algorithm>
#include <string>

namespace gatecrash {

using platform::Transform;
using platform::Vector3;
using platform::Wagon;

// Press state shared by the whole class: the pointer handlers write isClicking, and OnUpdate
// derives isHolding from it and clickDur.
bool PlayerEngine::isClicking = false;
bool PlayerEngine::isHolding = false;

namespace {
const auto registration = platform::ComponentRegistration<PlayerEngine>("PlayerEngine")
                              .Method("OnEnterGate", &PlayerEngine::OnEnterGate);

const std::string POOL_TAG = "Players";
constexpr float JOIN_TIME = 0.25f;
constexpr float CATCH_UP_TIME = 0.5f;
// Length given to the former leader's wagon when a newcomer takes the front; the front wagon
// itself has length 0.
constexpr float OLD_LEADER_GAP = 0.85f;
constexpr float SLIDE_FIELD_OF_VIEW = 65.0f;

Wagon* WagonOf(Transform* wagonObject) {
    return wagonObject ? wagonObject->GetSceneObject().GetComponent<Wagon>() : nullptr;
}

// A runner is looked up as the first child of its wagon, which is why AddPlayer moves the runner
// to the first slot. An empty wagon gives null.
SimplePlayer* RunnerOf(Transform* wagonObject) {
    if (!wagonObject || wagonObject->ChildCount() == 0) return nullptr;
    return wagonObject->GetChild(0).GetSceneObject().GetComponent<SimplePlayer>();
}

// A runner's parent is its wagon and the wagon's parent is the group, so the grandparent tells
// which train or waiting group the runner belongs to.
Transform* Grandparent(const Transform& transform) {
    return transform.Parent() ? transform.Parent()->Parent() : nullptr;
}

} // namespace

void PlayerEngine::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "splineFollower", splineFollower);
    Field(v, "_wagon", _wagon);
    Field(v, "parent", parent);
    Field(v, "firstPlayer", firstPlayer);
    Field(v, "players", players);
    Field(v, "playerCanvas", playerCanvas);
    Field(v, "countText", countText);
    Field(v, "speed", speed);
    Field(v, "gravity", gravity);
    Field(v, "clickDur", clickDur);
}

void PlayerEngine::OnCreate() {
    splineFollower = GetComponent<platform::SplineFollower>();
    _wagon = GetComponent<Wagon>();
    Transform* root = GetTransform().Parent();
    // The wagons' container must be the root's child in slot 1; without it no runner is collected
    // and no leader is set.
    parent = root ? root->ChildOrNull(1) : nullptr;
    if (!parent) {
        platform::Log::Warning("PlayerEngine: no train container");
        return;
    }
    // The chain runs from the engine to wagon 0, then 0 to 1, 1 to 2 and so on. WagonOf passes
    // null through, so the last wagon ends with nothing behind it.
    if (_wagon) _wagon->SetBack(WagonOf(parent->ChildOrNull(0)));
    players.clear();
    for (auto* player : parent->GetSceneObject().GetComponentsInChildren<SimplePlayer>(true))
        players.emplace_back(player);
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (auto* wagon = WagonOf(&parent->GetChild(i))) wagon->SetBack(WagonOf(parent->ChildOrNull(i + 1)));
    UpdateCount();
    SetFirstPlayer(RunnerOf(parent->ChildOrNull(0)));
}

void PlayerEngine::OnStart() {
    if (firstPlayer && firstPlayer->wagon) firstPlayer->wagon->SetLength(0.0f, 0.0f);
    if (splineFollower) {
        // The train stands still until the game start event calls Run, which turns following on.
        splineFollower->follow = false;
        splineFollower->followSpeed = speed;
        splineFollower->onMotionApplied += [this] { OnMotionApplied(); };
    }
    // Called once by hand so the wagons have their offsets before the follower reports its first
    // motion.
    OnMotionApplied();
    if (firstPlayer) firstPlayer->GetTransform().SetPosition(GetTransform().Position());
    if (auto* ui = UIManager::inst(); ui && ui->playingMenu) {
        ui->playingMenu->AddEventTrigger(platform::EventTriggerType::PointerDown,
                                         Bound(&PlayerEngine::OnClickDown));
        ui->playingMenu->AddEventTrigger(platform::EventTriggerType::PointerUp,
                                         Bound(&PlayerEngine::OnClickUp));
    }
    if (auto* game = GameManager::inst()) game->OnGameStartEvent += Bound(&PlayerEngine::Run);
    platform::Physics::SetGravity(Vector3(0.0f, gravity, 0.0f));
}

std::function<void()> PlayerEngine::Bound(void (PlayerEngine::*method)()) {
    return [self = platform::Ref<PlayerEngine>(this), method] {
        if (self) (self.Get()->*method)();
    };
}

void PlayerEngine::OnUpdate() {
    if (isClicking) {
        clickDur += platform::Time::DeltaTime();
        isHolding = clickDur >= HOLD_TIME;
        // Tried again on each frame of the hold, because the leader refuses a slide unless it is
        // running. A press held through a jump therefore becomes a slide after landing.
        if (firstPlayer && firstPlayer->moveMode != MoveMode::Slide && clickDur >= HOLD_TIME) Slide();
    } else {
        isHolding = false;
        // Ends a slide that has no press behind it, for instance when JoinRoutine copies a slide
        // onto a new leader after the press was released.
        if (firstPlayer && firstPlayer->moveMode == MoveMode::Slide) Jump();
    }
    // At the end of the spline the leader leaves the wagon chain but stays in players, since
    // remove is false: the count does not drop, no loss is reported, and the next runner takes the
    // lead.
    if (firstPlayer && firstPlayer->splineTracer && firstPlayer->splineTracer->GetPercent() == 1.0)
        RemoveWagons(firstPlayer.Get(), false);
    if (firstPlayer && firstPlayer->animator && platform::Input::GetKeyDown(platform::KeyCode::Space))
        firstPlayer->animator->SetTrigger("Slap");
}

void PlayerEngine::SetFirstPlayer(SimplePlayer* player) {
    // The old flag is cleared first, so passing the current leader again still leaves it marked.
    // The flag matters because a marked runner skips its action queue in OnPhysicsStep.
    if (firstPlayer) firstPlayer->isFirstPlayer = false;
    firstPlayer = player;
    if (!player) return;
    player->isFirstPlayer = true;
    player->ResetActions();
    Transform* model = player->GetTransform().ChildOrNull(0);
    if (!playerCanvas || !model) return;
    auto& canvas = playerCanvas->GetTransform();
    canvas.SetParent(model, false);
    canvas.SetLocalPosition(Vector3::Zero());
    canvas.SetLocalRotation(platform::Quaternion::Identity());
}

// The group that counts as this train; with no leader it falls back to the container.
Transform* PlayerEngine::LeaderGroup() const {
    return firstPlayer ? Grandparent(firstPlayer->GetTransform()) : parent.Get();
}

double PlayerEngine::EnginePercent() const {
    return splineFollower ? splineFollower->GetPercent() : 0.0;
}

void PlayerEngine::UpdateCount() {
    if (countText) countText->SetText(std::to_string(players.size()));
}

std::string PlayerEngine::RunnersDetail() const {
    return "runners=" + std::to_string(players.size());
}

bool PlayerEngine::Contains(const SimplePlayer& runner) const {
    return std::ranges::any_of(players, [&runner](const auto& p) { return p.Get() == &runner; });
}

void PlayerEngine::RemoveWagons(SimplePlayer* deadPlayer, bool remove) {
    // A runner outside the leader's group, such as one still waiting on the road, is ignored here.
    if (!deadPlayer || Grandparent(deadPlayer->GetTransform()) != LeaderGroup()) return;
    Wagon* wagon = deadPlayer->wagon.Get();
    // Remove() drops the links, so the runner behind is read first.
    Wagon* behind = wagon ? wagon->Back() : nullptr;
    if (wagon) wagon->Remove(CATCH_UP_TIME, remove);
    // A runner already taken out (a second death in the same step) is neither pooled nor reported twice.
    const bool taken =
        remove && std::erase_if(players, [deadPlayer](const auto& p) { return p.Get() == deadPlayer; }) > 0;
    if (taken) {
        // What goes back to the pool is the runner's parent, the wagon object, matching what
        // InstantiatePlayer spawns.
        if (auto* pooler = ObjectPooler::init(); pooler && deadPlayer->GetTransform().Parent())
            pooler->ReturnToPool(deadPlayer->GetTransform().Parent()->GetSceneObject(), POOL_TAG, true, true);
        UpdateCount();
        RUNNER_KILLED(RunnersDetail());
    }
    // The runner on the next wagon inherits the lead, and its wagon length goes to 0 as the front
    // one. With nobody behind, firstPlayer is left as it is.
    if (deadPlayer == firstPlayer.Get() && behind) {
        SetFirstPlayer(RunnerOf(&behind->GetTransform()));
        behind->SetLength(0.0f, JOIN_TIME);
    }
    // Defeat is reported only by the call that took out the last runner; a call with remove false
    // stops here.
    if (!taken || !players.empty()) return;
    if (splineFollower) splineFollower->follow = false;
    if (auto* manager = PlayersManager::inst()) manager->OnGameFinished(false);
}

void PlayerEngine::Run() {
    if (splineFollower) splineFollower->follow = true;
    for (auto& player : players)
        if (player) player->Run();
}

void PlayerEngine::QueueForFollowers(MoveMode mode) {
    // Read once, so the followers share one spot. If the engine is at 0.40, a follower at 0.37
    // keeps running and makes the move on reaching 0.40.
    const double percent = EnginePercent();
    for (auto& player : players)
        if (player && player != firstPlayer) player->AddMoveAction(SimplePlayer::MoveAction(mode, percent));
}

// A leader whose body was put away (the train lost its last runner) takes no more presses.
bool PlayerEngine::LeaderCanMove() const { return firstPlayer && firstPlayer->IsActiveAndEnabled(); }

// Speed and gravity are both computed from the base fields, so repeated calls do not add up. With
// the default values, factor 2 gives speed 4 and gravity -29.43, and factor 1 restores 2 and
// -14.715.
void PlayerEngine::SetPace(float factor) {
    if (splineFollower) splineFollower->followSpeed = speed * factor;
    platform::Physics::SetGravity(Vector3(0.0f, gravity * factor, 0.0f));
}

void PlayerEngine::Jump() {
    // LeaderCanMove comes first because it also rules out a null leader. Followers are told only
    // about a jump the leader accepted.
    if (!LeaderCanMove() || !firstPlayer->Jump(false)) return;
    SetPace(1.0f);
    QueueForFollowers(MoveMode::Jump);
    TRAIN_JUMP(RunnersDetail());
}

void PlayerEngine::Slide() {
    if (!LeaderCanMove() || !firstPlayer->Slide(false)) return;
    if (CameraManager::inst) CameraManager::inst->SetFieldOfView(SLIDE_FIELD_OF_VIEW, false, true, 1.0f);
    SetPace(2.0f);
    QueueForFollowers(MoveMode::Slide);
    TRAIN_SLIDE(RunnersDetail());
}

void PlayerEngine::OnClickUp() {
    isClicking = false;
    isHolding = false;
    // Reset on release so the next press is timed from zero. Release asks for a jump whatever the
    // length: a 0.1 s tap just jumps, while a 0.3 s press slides from 0.175 s and jumps at the
    // end.
    clickDur = 0.0f;
    if (CameraManager::inst) CameraManager::inst->SetFieldOfViewToOrg(true, 1.0f);
    Jump();
}

void PlayerEngine::OnMotionApplied() {
    if (_wagon) _wagon->UpdateOffsets();
}

void PlayerEngine::OnTriggerBegin(platform::Collider& other) {
    auto& object = other.GetSceneObject();
    // Once AddPlayer has moved the wagon into the container, the groups match, so touching the
    // same runner again does not add it twice.
    if (object.CompareTag("Player") && Grandparent(object.GetTransform()) != LeaderGroup())
        AddPlayer(object.GetTransform());
    if (object.CompareTag("EndCollider")) {
        if (auto* level = LevelManager::inst()) level->OnLevelFinished();
    }
}

void PlayerEngine::AddPlayer(Transform& playerToAdd) {
    auto* player = playerToAdd.GetSceneObject().GetComponent<SimplePlayer>();
    Transform* wagonObject = playerToAdd.Parent();
    if (!player || !wagonObject || !parent) return;
    // Read before the wagon is moved, since afterwards its parent is the train's container.
    Transform* group = wagonObject->Parent();
    const int index = playerToAdd.GetSiblingIndex();
    // A runner placed by a road template cannot name the scene's spline: it rides the engine's from where it
    // stands, so the join still waits for the engine and the wagons behind it keep their places.
    auto* tracer = player->splineTracer.Get();
    if (tracer && !tracer->spline && splineFollower && splineFollower->spline)
        RideEngineSpline(*tracer, splineFollower->spline->Project(wagonObject->Position()).percent);
    wagonObject->SetParent(parent.Get(), true);
    playerToAdd.SetAsFirstSibling();
    // A stand-in keeps the old group's child count.
    auto& standIn = GetScene().CreateObject("GameObject", group);
    standIn.GetTransform().SetSiblingIndex(index);
    StartRoutine(JoinRoutine(player));
    // Goes to the front because the runner will lead, which keeps the list in train order; gates
    // rely on that when they take runners from the end. It is counted now, even though its wagon
    // may link up later.
    players.insert(players.begin(), player);
    UpdateCount();
    RUNNER_ADDED(RunnersDetail());
}

platform::Routine PlayerEngine::JoinRoutine(platform::Ref<SimplePlayer> player) {
    // The mode the leader had when the routine began, not the one it has after the wait.
    const MoveMode leaderMode = firstPlayer ? firstPlayer->moveMode : MoveMode::Idle;
    // Holds the join until the engine reaches the runner: one standing at 0.52 waits while the
    // engine is at 0.50.
    while (player && player->splineTracer && EnginePercent() < player->splineTracer->GetPercent())
        co_await platform::NextFrame{};
    // Checked again because the runner may have gone away during the wait.
    if (!player || !player->wagon || !_wagon) co_return;
    _wagon->AddBehind(*player->wagon, JOIN_TIME, true);
    // Must run before SetFirstPlayer, while firstPlayer still names the old leader.
    if (firstPlayer && firstPlayer->wagon) firstPlayer->wagon->SetLength(OLD_LEADER_GAP, JOIN_TIME);
    SetFirstPlayer(player.Get());
    player->wagon->SetLength(0.0f, JOIN_TIME);
    // Run comes first because a slide is accepted only from Run. A leader's jump is not copied, so
    // the newcomer stays running.
    player->Run();
    if (leaderMode != MoveMode::Jump) player->ChangeMoveMode(leaderMode);
    co_await platform::NextFrame{};
}

// Callers must have checked splineFollower. The percent is set last because it is a position on
// the new spline.
void PlayerEngine::RideEngineSpline(platform::SplineTracer& tracer, double percent) const {
    tracer.spline = splineFollower->spline;
    tracer.RebuildImmediate();
    tracer.SetPercent(percent);
}

void PlayerEngine::OnEnterGate(int value) {
    if (value >= 0) {
        // The last wagon is looked up on each pass, so each new runner lines up behind the one
        // before. A value of 0 adds nobody.
        for (int i = 0; i < value; ++i)
            InstantiatePlayer(_wagon ? _wagon->LastWagon() : nullptr);
        return;
    }
    const int count = static_cast<int>(players.size());
    // With 5 runners, -2 gives last = 3 and runners 4 and 3 die; -9 is held at 0 and takes them
    // all.
    const int last = std::max(0, count + value);
    // Death removes the runner from players during the loop. Going from the back keeps the lower
    // indices valid, and the size is tested again before each access.
    for (int i = count - 1; i >= last; --i) {
        if (i < static_cast<int>(players.size()) && players[i]) players[i]->Death();
    }
}

void PlayerEngine::InstantiatePlayer(Wagon* target) {
    auto* pooler = ObjectPooler::init();
    if (!target || !pooler || !parent) return;
    auto* wagon = pooler->SpawnFromPool<Wagon>(POOL_TAG);
    if (!wagon) return;
    wagon->GetTransform().SetParent(parent.Get(), true);
    wagon->GetTransform().SetAsLastSibling();
    if (auto* tracer = wagon->Tracer(); tracer && splineFollower) RideEngineSpline(*tracer, EnginePercent());
    target->AddBehind(*wagon, JOIN_TIME, true);
    auto* runner = RunnerOf(&wagon->GetTransform());
    if (!runner) return;
    players.emplace_back(runner);
    UpdateCount();
    RUNNER_ADDED(RunnersDetail());
    runner->Run();
    // The leader's current move was queued before this runner was in players, so it is handed over
    // here at the engine's percent.
    if (firstPlayer && firstPlayer->moveMode != MoveMode::Run)
        runner->AddMoveAction(SimplePlayer::MoveAction(firstPlayer->moveMode, EnginePercent()));
}

} // namespace gatecrash
