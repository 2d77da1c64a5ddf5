/*
 * Random draws here use the global generator; the seeded ones lend it a caller-held state for a
 * single draw and then put the old state back. The angle and clamp helpers are pure functions,
 * while the rigid-body helpers work from the position or velocity expected after a time step.
 * Routines remember what they change and restore it as their last steps. Delays either suspend a
 * routine, using wait steps cached in WaitDictionary, or go to BackgroundTimers.
 */
#include "toolkit/MyTools.h"

#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "platform/ui/InputField.h"
#include "toolkit/BackgroundTimers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace gatecrash {

using platform::RandomGenerator;
using platform::Vector2;
using platform::Vector3;

bool MyTools::isSlowMotion = false;
std::unordered_map<float, platform::WaitForSeconds> MyTools::WaitDictionary;

namespace {

const auto registration = platform::ComponentRegistration<MyTools>("MyTools")
                              .Method("_ReloadScene", &MyTools::_ReloadScene)
                              .Method("NextScene", &MyTools::NextScene)
                              .Method("_LoadScene", &MyTools::_LoadScene)
                              .Method("LoadSceneInputField", &MyTools::LoadSceneInputField)
                              .Method("_SceneObjectActiveToggle", &MyTools::_SceneObjectActiveToggle);

// Runs one draw on a private generator state and leaves the global generator as it was.
template <class Draw>
int DrawOnSeedState(RandomGenerator::State& seedState, int seed, bool initialize, Draw draw) {
    RandomGenerator& global = platform::Random::Global();
    const RandomGenerator::State saved = global.GetState();
    // With initialize the old content of seedState is discarded and the sequence starts afresh
    // from seed; without it seed is ignored and the sequence goes on from seedState.
    if (initialize) {
        global.InitState(seed);
        seedState = global.GetState();
    }
    global.SetState(seedState);
    const int value = draw();
    // Stores the advanced state, so the next call continues the sequence instead of repeating this
    // value. It must be read before the global state is put back.
    seedState = global.GetState();
    global.SetState(saved);
    return value;
}

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

// --- Random draws -----------------------------------------------------------------------------------------

int MyTools::RandomIntExcept(int min, int max, int except) {
    // Widened first, because the difference of two ints can overflow, as with -2000000000 and
    // 2000000000.
    const long long span = static_cast<long long>(max) - min;
    if (span > 2) {
        // A value outside the range needs no avoiding, and the shift below would give wrong
        // results for it.
        if (except < min || except >= max) return platform::Random::Range(min, max);
        // Draws from one value fewer and moves the upper part up by one, so a single draw is
        // enough and the odds stay even. For 0 to 5 without 2, the draw is 0 to 3: 0 and 1 stay, 2
        // and 3 become 3 and 4.
        const int r = platform::Random::Range(min, max - 1);
        return r >= except ? r + 1 : r;
    }
    if (span == 2) {
        int r = platform::Random::Range(min, max);
        // Ends because at most one of the two values is excluded.
        while (r == except)
            r = platform::Random::Range(min, max);
        return r;
    }
    // With a single value there is no alternative, so the result can equal except: 5 to 6 gives 5
    // even when 5 is excluded.
    return platform::Random::Range(min, max);
}

int MyTools::RandomIntExcept(int min, int max, std::vector<int>& except, bool allowRepeat, bool autoAdd) {
    const long long span = static_cast<long long>(max) - min;
    // Drawn before the size check, so the generator advances even when the call ends in -1.
    int r = platform::Random::Range(min, max);
    // Fewer exclusions than values means at least one value is free, even if entries repeat or lie
    // outside the range. That is what lets the redraw loop end.
    if (static_cast<long long>(except.size()) < span) {
        while (Contains(except, r))
            r = platform::Random::Range(min, max);
        if (autoAdd) except.push_back(r);
        return r;
    }
    if (!allowRepeat) return -1;
    if (autoAdd) except.push_back(r);
    return r;
}

int MyTools::RandomBySeed(RandomGenerator::State& seedState, int seed, int min, int max, bool initialize) {
    return DrawOnSeedState(seedState, seed, initialize, [&] { return platform::Random::Range(min, max); });
}

int MyTools::RandomBySeedExcept(RandomGenerator::State& seedState, int seed, int min, int max, int except,
                                bool initialize) {
    return DrawOnSeedState(seedState, seed, initialize, [&] { return RandomIntExcept(min, max, except); });
}

int MyTools::RandomBySeedExcept(RandomGenerator::State& seedState, int seed, int min, int max,
                                bool initialize, std::vector<int>& except, bool allowRepeat, bool autoAdd) {
    // The draw may also append to except, so replaying a sequence needs the same starting list as
    // well as the same state.
    return DrawOnSeedState(seedState, seed, initialize,
                           [&] { return RandomIntExcept(min, max, except, allowRepeat, autoAdd); });
}

std::optional<std::vector<int>> MyTools::GetRandomNumbers(int min, int max, int numberOfElement) {
    // Without enough distinct values the loop below could not finish.
    if (static_cast<long long>(max) - min < numberOfElement) {
        platform::Log::Error(
            "Error : GetRandomNumbers : max - min should bigger than numberOfElement or equal !");
        return std::nullopt;
    }
    std::vector<int> numbers;
    std::unordered_set<int> seen;
    // The set spots repeats quickly while the vector keeps the order of drawing. Asking for nearly
    // the whole range costs extra draws: the last of 10 out of 10 values is hit once in ten tries
    // on average.
    while (static_cast<int>(numbers.size()) < numberOfElement) {
        const int r = platform::Random::Range(min, max);
        if (seen.insert(r).second) numbers.push_back(r);
    }
    return numbers;
}

Vector3 MyTools::RandomVector3(const Vector3& range) {
    return RandomVector3(-range, range);
}

Vector3 MyTools::RandomVector3(const Vector3& min, const Vector3& max) {
    // The draws go x, y, z; another order would give different vectors for the same generator
    // state.
    const float x = platform::Random::Range(min.x, max.x);
    const float y = platform::Random::Range(min.y, max.y);
    const float z = platform::Random::Range(min.z, max.z);
    return {x, y, z};
}

// --- Spaced random positions ------------------------------------------------------------------------------

bool MyTools::CheckSpacing(int count, float radius, float spacingSize) {
    if (radius <= spacingSize) {
        platform::Log::Error("The 'spacingSize' Can't be bigger or equals than the 'radius'");
        return false;
    }
    // A coarse limit, not proof that the points fit: radius 10 and spacing 3 allow a count of 7
    // but refuse 8. The retry limit in DrawFreePoint is therefore still needed.
    if (radius - spacingSize < count) {
        platform::Log::Error("(radius - spacingSize) Should be bigger or equals than the 'count'");
        return false;
    }
    return true;
}

void MyTools::LogPlacementGiveUp() {
    platform::Log::Error("GenerateRandomUniquePositions : no free position found after " +
                         std::to_string(MAX_DRAW_TRIES) + " tries");
}

Vector3 MyTools::DrawInSphere(float radius) {
    return platform::Random::InsideUnitSphere() * radius;
}

Vector3 MyTools::DrawInCircleXZ(float radius) {
    const Vector2 point = platform::Random::InsideUnitCircle() * radius;
    // The disc's second coordinate becomes z, which lays the disc flat at height zero.
    return {point.x, 0.0f, point.y};
}

Vector2 MyTools::DrawInCircle(float radius) {
    return platform::Random::InsideUnitCircle() * radius;
}

std::optional<std::vector<Vector3>> MyTools::GenerateRandomUniquePositions(int count, float radius,
                                                                           float spacingSize) {
    return DrawSpacedList<Vector3>(count, radius, spacingSize, DrawInSphere, Vector3::Distance);
}

std::optional<std::vector<Vector3>> MyTools::GenerateRandomUniquePositionsXZ(int count, float radius,
                                                                             float spacingSize) {
    return DrawSpacedList<Vector3>(count, radius, spacingSize, DrawInCircleXZ, Vector3::Distance);
}

std::optional<std::vector<Vector2>> MyTools::GenerateRandomUniquePositions2D(int count, float radius,
                                                                             float spacingSize) {
    return DrawSpacedList<Vector2>(count, radius, spacingSize, DrawInCircle, Vector2::Distance);
}

// --- Angles -----------------------------------------------------------------------------------------------

float MyTools::WrapAngle(float angle) {
    // fmod keeps the sign of its input and just the upper side is folded here: 270 becomes -90,
    // 180 stays 180 and -190 stays -190.
    const float r = std::fmod(angle, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

float MyTools::UnwrapAngle(float angle) {
    if (angle >= 0) return angle;
    // The remainder is at least 0 and below 360, so the result is above 0 and at most 360: -90
    // gives 270, -450 gives 270 and -360 gives 360.
    return 360.0f - std::fmod(-angle, 360.0f);
}

float MyTools::RoundAngle(float angle) {
    // The remainder lies between -360 and 360, so both sides need folding: 270 becomes -90 and
    // -270 becomes 90. Exactly 180 and -180 keep their sign.
    const float r = std::fmod(angle, 360.0f);
    if (r > 180.0f) return r - 360.0f;
    if (r < -180.0f) return r + 360.0f;
    return r;
}

// --- Clamping ---------------------------------------------------------------------------------------------

Vector3 MyTools::SetMaxValue(const Vector3& value, const Vector3& min, const Vector3& max) {
    Vector3 result;
    for (int i = 0; i < 3; ++i)
        result[i] = platform::Mathf::Clamp(value[i], min[i], max[i]);
    return result;
}

Vector3 MyTools::ClampVector3(const Vector3& vec, const Vector3& min, const Vector3& max) {
    // The lower bound is applied first, so max wins on an axis where min is greater than max.
    return Vector3::Min(max, Vector3::Max(vec, min));
}

// --- Rigid bodies ----------------------------------------------------------------------------------------

void MyTools::RigidbodyClamp(platform::RigidBody& rigidbody, const Vector3& min, const Vector3& max) {
    const float dt = platform::Time::DeltaTime();
    const Vector3 position = rigidbody.Position();
    // Predicts one frame ahead, clamps that point and derives the velocity that lands on it. At x
    // 9 with velocity 20, a 0.1 second frame and max 10, the target 11 becomes 10 and the velocity
    // 10. A body already outside gets a velocity that brings it back within one frame.
    const Vector3 target = ClampVector3(position + rigidbody.Velocity() * dt, min, max);
    rigidbody.SetVelocity((target - position) / dt);
}

Vector3 MyTools::RigidbodyClampX(const platform::RigidBody& rigidbody, float min, float max) {
    return RigidbodyClampX(rigidbody, rigidbody.Velocity(), min, max);
}

Vector3 MyTools::RigidbodyClampX(const platform::RigidBody& rigidbody, const Vector3& velocity, float min,
                                 float max) {
    const float dt = platform::Time::DeltaTime();
    const Vector3 position = rigidbody.Position();
    const Vector3 next = position + velocity * dt;
    const float x = platform::Mathf::Clamp(next.x, min, max);
    // y and z take the same add-and-divide path without a clamp, so they equal the given velocity
    // apart from rounding.
    const Vector3 unclamped = (next - position) / dt;
    return {(x - position.x) / dt, unclamped.y, unclamped.z};
}

void MyTools::ApplyForceToReachVelocity(platform::RigidBody& rigidbody, const Vector3& velocity, float force,
                                        platform::ForceMode mode) {
    // A zero velocity has no direction to project on, and the division by its length below would
    // fail. The method therefore cannot be used to brake to a stop.
    if (force == 0 || velocity.Magnitude() == 0) return;
    // In Force mode this factor changes the velocity by the full vector in one physics step, and a
    // larger one would overshoot. Mass 2 and a step of 0.02 give 100.
    const float limit = rigidbody.Mass() / platform::Time::FixedDeltaTime();
    force = std::clamp(force, -limit, limit);
    // Aims slightly above the wanted speed in proportion to drag: speed 5 with drag 1 becomes 5.2.
    const Vector3 v = velocity + velocity.Normalized() * 0.2f * rigidbody.Drag();
    const Vector3 current = rigidbody.Velocity();
    if (current.Magnitude() == 0) {
        rigidbody.AddForce(v * force, mode);
        return;
    }
    // The part of the current velocity that already points along v. With v (10, 0, 0) and current
    // (4, 0, 3) it is (4, 0, 0), so the push is (6, 0, 0) times force and the sideways 3 is left
    // alone.
    const Vector3 along = v.Normalized() * (Vector3::Dot(v, current) / v.Magnitude());
    rigidbody.AddForce((v - along) * force, mode);
}

// --- Time effects -----------------------------------------------------------------------------------------

platform::Routine MyTools::SlowMotion(float slowFactor, float slowLength, bool smooth,
                                      bool withFixedDeltaTime) {
    using platform::Time;
    // A second run would record the slowed values as the ones to restore, so it ends at once.
    if (isSlowMotion) co_return;
    isSlowMotion = true;
    const float timeScale = Time::TimeScale();
    const float fixedDeltaTime = Time::FixedDeltaTime();
    Time::SetTimeScale(slowFactor);
    // Shrinks the physics step with the time scale, which keeps the number of steps per real
    // second unchanged: 0.02 at factor 0.35 becomes 0.007.
    if (withFixedDeltaTime) Time::SetFixedDeltaTime(fixedDeltaTime * slowFactor);
    if (!smooth) {
        // Counts real time, since scaled time would stretch the wait.
        co_await platform::WaitForSecondsRealtime{slowLength};
    } else {
        while (Time::TimeScale() < timeScale) {
            // Here slowLength is the time for a rise of a whole 1, not the total length: from 0.35
            // to 1 with slowLength 2 takes about 1.3 seconds.
            Time::SetTimeScale(Time::TimeScale() + (1.0f / slowLength) * Time::UnscaledDeltaTime());
            co_await platform::WaitForEndOfFrame{};
        }
    }
    // The ramp can end slightly above the old scale, so the exact value is set again. The routine
    // has to reach these lines for the scale, the physics step and the flag to be restored.
    Time::SetTimeScale(timeScale);
    Time::SetFixedDeltaTime(fixedDeltaTime);
    isSlowMotion = false;
}

platform::Routine MyTools::ShakeTransform(platform::Ref<platform::Transform> shaken, Vector3 axis,
                                          float duration, float strength, bool unscaledTime) {
    if (!shaken) co_return;
    const Vector3 origin = shaken->LocalPosition();
    // The reference is tested again after each wait because the object may be gone by then.
    // Offsets start from origin each time, so they do not add up to a drift.
    while (duration > 0 && shaken) {
        shaken->SetLocalPosition(origin +
                                 Vector3::Scale(platform::Random::InsideUnitSphere() * strength, axis));
        duration -= unscaledTime ? platform::Time::UnscaledDeltaTime() : platform::Time::DeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
    if (shaken) shaken->SetLocalPosition(origin);
}

// --- Delays and activation --------------------------------------------------------------------------------

const platform::WaitForSeconds& MyTools::WaitForSeconds(float time) {
    // Inserts just for a new length. The returned reference survives later insertions, because an
    // unordered_map does not move its elements when it grows.
    return WaitDictionary.try_emplace(time, platform::WaitForSeconds{time}).first->second;
}

platform::Routine MyTools::Wait(float seconds, std::function<void()> action) {
    // The overload with one argument yields a wait step; the one with two starts a background
    // timer instead.
    co_await WaitForSeconds(seconds);
    if (action) action();
}

platform::Routine MyTools::SetSceneObjectActiveAfter(platform::Ref<platform::SceneObject> target, bool active,
                                                     float seconds) {
    co_await WaitForSeconds(seconds);
    if (target) target->SetActive(active);
}

void MyTools::WaitForMilliseconds(int milliseconds, std::function<void()> action) {
    BackgroundTimers::Instance().Start(std::chrono::milliseconds(std::max(milliseconds, 0)),
                                       std::move(action));
}

void MyTools::WaitForSeconds(float seconds, std::function<void()> action) {
    // The fraction of a millisecond is cut off: 1.2345 seconds waits 1234 ms, and 0.0005 seconds
    // waits 0.
    WaitForMilliseconds(static_cast<int>(seconds * 1000.0f), std::move(action));
}

void MyTools::SceneObjectActiveToggle(platform::SceneObject* sceneObject) {
    if (sceneObject) sceneObject->SetActive(!sceneObject->ActiveSelf());
}

// --- Scene loading ----------------------------------------------------------------------------------------

void MyTools::ReloadScene() {
    platform::SceneManager::Get().LoadScene(platform::SceneManager::Get().ActiveSceneBuildIndex());
}

void MyTools::NextScene() {
    platform::SceneManager& scenes = platform::SceneManager::Get();
    const int next = scenes.ActiveSceneBuildIndex() + 1;
    // From the last scene it wraps to the first: with 4 scenes, index 3 leads to 4, which is
    // replaced by 0.
    scenes.LoadScene(next < scenes.SceneCountInBuildSettings() ? next : 0);
}

void MyTools::LoadScene(int index) {
    // Checked first, because a negative index would pass the test against the scene count.
    if (index < 0) throw std::out_of_range("LoadScene: negative build index " + std::to_string(index));
    platform::SceneManager& scenes = platform::SceneManager::Get();
    scenes.LoadScene(index < scenes.SceneCountInBuildSettings() ? index : 1);
}

void MyTools::LoadSceneInputField(platform::InputField* inputField) {
    if (!inputField) throw std::invalid_argument("LoadSceneInputField: no input field");
    LoadScene(ParseSceneIndex(inputField->text));
}

int MyTools::ParseSceneIndex(const std::string& text) {
    // from_chars does not skip leading blanks, and trailing ones would fail the full-match test
    // below. Text made of blanks alone becomes empty and is rejected there.
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string trimmed = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars accepts a minus sign but no plus sign.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("LoadSceneInputField: '" + text + "' is too large for a scene index");
    // The test on stop rejects text such as "12abc", for which from_chars reports success with 12.
    if (begin == end || error != std::errc() || stop != end)
        throw std::invalid_argument("LoadSceneInputField: '" + text + "' is not a decimal integer");
    return value;
}

// --- Connectivity -----------------------------------------------------------------------------------------

bool MyTools::CheckInternet(bool /*devMode*/) {
    // The parameter has no influence, and reachability of whatever kind counts as yes.
    return platform::Application::InternetReachability() != platform::NetworkReachability::NotReachable;
}

} // namespace gatecrash
