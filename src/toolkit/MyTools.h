/*
 * Declares the toolkit's shared helpers and defines the templates among them. For spaced
 * positions, a public method picks a drawing shape and a distance function and hands both to
 * DrawSpacedList or DrawSpacedSingle. These first let CheckSpacing refuse hopeless requests and
 * then call DrawFreePoint, which redraws until a point is far enough from the others or the tries
 * run out. Failure is logged and comes back as an empty optional from the list methods and as a
 * zero point from the single ones. Seeded draws keep their progress in a state object that the
 * caller owns.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/ForceMode.h"
#include "toolkit/MyToolsExtensions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace gatecrash::platform {
// Forward declarations are enough because these types appear here just by pointer, by reference or
// as template arguments; code that uses their members must include their headers.
class InputField;
class RigidBody;
class SceneObject;
class Sprite;
class Texture2D;
class Transform;
} // namespace gatecrash::platform

namespace gatecrash {

// The kit's utility library: random draws, spaced random positions, sorting, angles, rigid-body steering,
// time effects, scene loading, delays and the internet check. Almost everything is static; the instance
// operations exist so that buttons and scene events can call them on a MyTools component.
class MyTools : public platform::Component {
public:
    // How often a spaced-position or filtered-enum draw may be retried before it gives up.
    static constexpr int MAX_DRAW_TRIES = 1000;

    // True while a SlowMotion routine is under way; a further SlowMotion call then ends without
    // effect.
    static bool isSlowMotion;
    // Wait steps shared by length (exact float keys); it only grows.
    static std::unordered_map<float, platform::WaitForSeconds> WaitDictionary;

    // --- Random draws -------------------------------------------------------------------------------
    static int RandomIntExcept(int min, int max, int except);
    // Avoids the listed values; max is exclusive. With autoAdd the result joins the list, so
    // repeated calls deal out a range without repeats: for 0 to 3 and an empty list, three calls
    // give 0, 1 and 2 in some order and the fourth gives -1. With allowRepeat the fourth gives a
    // repeated value instead, and the list keeps growing.
    static int RandomIntExcept(int min, int max, std::vector<int>& except, bool allowRepeat = false,
                               bool autoAdd = true);
    // seedState is both input and output. Pass initialize as true for the first draw of a sequence
    // and false afterwards, with the same state object, or each call returns the same first value.
    static int RandomBySeed(platform::RandomGenerator::State& seedState, int seed, int min, int max,
                            bool initialize);
    static int RandomBySeedExcept(platform::RandomGenerator::State& seedState, int seed, int min, int max,
                                  int except, bool initialize);
    // Here initialize comes before the exclusions, whereas the overload for a single excluded
    // value takes it last.
    static int RandomBySeedExcept(platform::RandomGenerator::State& seedState, int seed, int min, int max,
                                  bool initialize, std::vector<int>& except, bool allowRepeat = false,
                                  bool autoAdd = true);
    // Distinct numbers from min up to but not including max, in the order drawn. The result is
    // empty of a value when the range is too small, and an empty list when zero numbers are asked
    // for.
    static std::optional<std::vector<int>> GetRandomNumbers(int min, int max, int numberOfElement);
    // A filter that rejects every value gives up after a bounded number of draws and answers value 0.
    template <platform::NamedEnum T> static T RandomEnumValue(const std::function<bool(T)>& match = nullptr);
    // A box centred on zero: range (1, 2, 3) gives x from -1 to 1, y from -2 to 2 and z from -3 to
    // 3.
    static platform::Vector3 RandomVector3(const platform::Vector3& range);
    static platform::Vector3 RandomVector3(const platform::Vector3& min, const platform::Vector3& max);

    // --- Random positions that keep a distance (none, or zero, when they cannot be placed) -----------
    static std::optional<std::vector<platform::Vector3>>
    GenerateRandomUniquePositions(int count, float radius, float spacingSize);
    // Draws on a flat disc around the origin with y at zero, where the method above fills a
    // sphere.
    static std::optional<std::vector<platform::Vector3>>
    GenerateRandomUniquePositionsXZ(int count, float radius, float spacingSize);
    static std::optional<std::vector<platform::Vector2>>
    GenerateRandomUniquePositions2D(int count, float radius, float spacingSize);
    // Finds one further point away from existing items. keySelector turns an item into its
    // position, so the list may hold a type other than vectors. Candidates are centred on the
    // origin, so the positions must be given relative to that same centre.
    template <class T, class KeySelector>
    static platform::Vector3 GenerateRandomUniquePosition(const std::vector<T>& positions, float radius,
                                                          float spacingSize, KeySelector keySelector);
    template <class T, class KeySelector>
    static platform::Vector3 GenerateRandomUniquePositionXZ(const std::vector<T>& positions, float radius,
                                                            float spacingSize, KeySelector keySelector);
    template <class T, class KeySelector>
    static platform::Vector2 GenerateRandomUniquePosition2D(const std::vector<T>& positions, float radius,
                                                            float spacingSize, KeySelector keySelector);

    // --- Sorting --------------------------------------------------------------------------------------
    template <class T, class KeySelector>
    static std::vector<T>& Quicksort(std::vector<T>& array, int leftIndex, int rightIndex,
                                     KeySelector keySelector) {
        return MyToolsExtensions::Quicksort(array, leftIndex, rightIndex, keySelector);
    }

    // --- Angles (degrees) -----------------------------------------------------------------------------
    static float WrapAngle(float angle);
    // Makes negative angles positive. Other input passes through unchanged, even above 360: 400
    // stays 400.
    static float UnwrapAngle(float angle);
    // Brings an angle of either sign into the range from -180 to 180.
    static float RoundAngle(float angle);

    // --- Vectors and physics --------------------------------------------------------------------------
    static platform::Vector3 SetMaxValue(const platform::Vector3& value, const platform::Vector3& min,
                                         const platform::Vector3& max);
    static platform::Vector3 ClampVector3(const platform::Vector3& vec, const platform::Vector3& min,
                                          const platform::Vector3& max);
    // Writes the limited velocity to the body itself, for all three axes. The RigidbodyClampX
    // methods leave the body untouched and return a velocity for the caller to apply.
    static void RigidbodyClamp(platform::RigidBody& rigidbody, const platform::Vector3& min,
                               const platform::Vector3& max);
    static platform::Vector3 RigidbodyClampX(const platform::RigidBody& rigidbody, float min, float max);
    static platform::Vector3 RigidbodyClampX(const platform::RigidBody& rigidbody,
                                             const platform::Vector3& velocity, float min, float max);
    // force is a multiplier on the missing velocity, not an amount of force, and it is limited to
    // plus or minus mass divided by the physics step. A negative one pushes the other way.
    static void ApplyForceToReachVelocity(platform::RigidBody& rigidbody, const platform::Vector3& velocity,
                                          float force = 1,
                                          platform::ForceMode mode = platform::ForceMode::Force);

    // --- Time effects (routines the caller starts on one of its components) ---------------------------
    static platform::Routine SlowMotion(float slowFactor = 0.35f, float slowLength = 2, bool smooth = false,
                                        bool withFixedDeltaTime = true);
    // The duration runs on scaled time by default, so slow motion lengthens the shake and a time
    // scale of zero holds its countdown; unscaledTime avoids both. A zero in axis keeps that
    // coordinate still.
    platform::Routine ShakeTransform(platform::Ref<platform::Transform> target, platform::Vector3 axis,
                                     float duration = 0.15f, float strength = 0.4f,
                                     bool unscaledTime = false);

    // --- Scene loading by build index -----------------------------------------------------------------
    static void ReloadScene();
    // C++ does not allow a static and an instance method with the same name and parameters, so the
    // instance form needs a name of its own.
    void _ReloadScene() { ReloadScene(); }
    void NextScene();
    // An index not below the scene count loads scene 1; a negative one throws std::out_of_range.
    static void LoadScene(int index);
    void _LoadScene(int index) { LoadScene(index); }
    // Throws std::invalid_argument when the field's text is not a decimal integer (nothing is loaded).
    void LoadSceneInputField(platform::InputField* inputField);
    // Accepts surrounding blanks and a leading sign. The value is not compared with the scene
    // count, and "-1" parses without error; LoadScene is what judges the index. Text that is no
    // integer throws std::invalid_argument, and one too large for an int throws std::out_of_range.
    static int ParseSceneIndex(const std::string& text);

    // --- Delays and activation ------------------------------------------------------------------------
    static const platform::WaitForSeconds& WaitForSeconds(float time);
    // The action runs as a step of the routine, not on a worker thread as with the background
    // timers below. An empty action makes this a plain wait.
    static platform::Routine Wait(float seconds, std::function<void()> action);
    // If the object is gone when the wait ends, nothing happens.
    static platform::Routine SetSceneObjectActiveAfter(platform::Ref<platform::SceneObject> sceneObject,
                                                       bool active, float seconds);
    // Background timers: the action runs on a worker thread and must not touch scene objects.
    static void WaitForMilliseconds(int milliseconds, std::function<void()> action);
    // Differs from the wait step of the same name by its second argument, and does not suspend the
    // caller.
    static void WaitForSeconds(float seconds, std::function<void()> action);
    // Flips the object's own active flag; a null pointer is ignored.
    static void SceneObjectActiveToggle(platform::SceneObject* sceneObject);
    void _SceneObjectActiveToggle(platform::SceneObject* sceneObject) {
        SceneObjectActiveToggle(sceneObject);
    }

    // --- Connectivity ---------------------------------------------------------------------------------
    static bool CheckInternet(bool devMode = true);

    // --- Colours (defined in MyToolsColor.cpp) --------------------------------------------------------
    // 2^0.9713528 ≈ 1.9606782: the brightening factor of the HDR helpers.
    static constexpr float DEFAULT_HDR_INTENSITY = 0.9713528f;

    static platform::Color ColorToHDRColor(const platform::Color& color,
                                           float hdrIntensity = DEFAULT_HDR_INTENSITY);
    static std::vector<platform::Color32> ColorsToHDRColors(std::span<const platform::Color32> colors,
                                                            float hdrIntensity = DEFAULT_HDR_INTENSITY);
    static platform::ParticleSystem::MainModule&
    ParticleHDRMainStartColor(platform::ParticleSystem::MainModule& main, const platform::Color& color);
    static platform::MinMaxGradient ParticleHDRStartColor(const platform::Color& color, float startAlpha = 1,
                                                          float endAlpha = 1);
    static bool IsColorBright(const platform::Color& color, float brightnessScale = 0.5f);
    static std::vector<platform::Color32> PickBrightColors(std::span<const platform::Color32> colors,
                                                           float brightnessScale = 0.5f,
                                                           bool convertToHDR = false,
                                                           float hdrIntensity = DEFAULT_HDR_INTENSITY);
    static platform::MinMaxGradient RandomStartColors(std::span<const platform::Color32> colors);
    static bool IsColorSimilar(const platform::Color32& a, const platform::Color32& b, float similarityRatio);
    static bool IsColorSimilar(const platform::Color32& a, const platform::Color32& b, float similarityRatio,
                               float& actualSimilarityRatio);

    // --- Textures (defined in MyToolsTexture.cpp) -----------------------------------------------------
    // Works on unreadable textures too: the copy is taken GPU-side.
    static std::shared_ptr<platform::Texture2D> ReadTexture(const platform::Texture2D& texture);
    // Throws std::invalid_argument for a sprite without a texture, std::out_of_range when its rect leaves it.
    static std::shared_ptr<platform::Texture2D> SpriteToTexture2D(const platform::Sprite& sprite,
                                                                  bool compress = true);
    static std::shared_ptr<platform::Sprite> Texture2DToSprite(std::shared_ptr<platform::Texture2D> texture);
    // Answers the file written, or an empty path when the texture could not be encoded (the encoder logs
    // why) or when the folder or image name (the texture's, when none is given) is not a single file name
    // (an error line says so). Folder and file errors are thrown as the file layer raises them.
    static std::filesystem::path SaveTextureAsPNG(const platform::Texture2D& texture,
                                                  const std::string& imgName = "",
                                                  const std::string& folderName = "Textures");

private:
    // Draws candidates until one is free, at most MAX_DRAW_TRIES times.
    template <class Point, class Draw, class IsFree>
    static std::optional<Point> DrawFreePoint(Draw draw, IsFree isFree);
    // Gives the complete list or no list: one point that cannot be placed discards those already
    // found.
    template <class Point, class Draw, class Distance>
    static std::optional<std::vector<Point>> DrawSpacedList(int count, float radius, float spacingSize,
                                                            Draw draw, Distance distance);
    template <class Point, class T, class Draw, class Key, class Distance>
    static Point DrawSpacedSingle(const std::vector<T>& positions, float radius, float spacingSize, Draw draw,
                                  Key key, Distance distance);
    // For a list, count is the number of points wanted; for a single point, it is the number of
    // positions already present. A refusal logs its reason.
    static bool CheckSpacing(int count, float radius, float spacingSize);
    static void LogPlacementGiveUp();
    static platform::Vector3 DrawInSphere(float radius);
    static platform::Vector3 DrawInCircleXZ(float radius);
    static platform::Vector2 DrawInCircle(float radius);
};

template <platform::NamedEnum T> T MyTools::RandomEnumValue(const std::function<bool(T)>& match) {
    // Draws among the listed entries rather than among numbers, so gaps between the enum's values
    // do no harm. The enum needs at least one entry for the first draw to have something to pick.
    const std::span<const platform::EnumEntry> values(platform::EnumTraits<T>::entries);
    const int count = static_cast<int>(values.size());
    const auto valueAt = [&](int index) { return static_cast<T>(values[index].value); };
    T value = valueAt(platform::Random::Range(0, count));
    // Starts at 1 because the draw above already counts as a try. Without a filter the first value
    // is taken.
    for (int tries = 1; match && !match(value); ++tries) {
        // The limit grows with the number of entries, so a filter that accepts a single value
        // still has a fair chance: 5 entries allow 5000 draws.
        if (tries >= MAX_DRAW_TRIES * count) {
            platform::Log::Error("RandomEnumValue : no value matches the predicate");
            // This value need not be a listed entry, nor one that the filter accepts.
            return T{};
        }
        value = valueAt(platform::Random::Range(0, count));
    }
    return value;
}

template <class Point, class Draw, class IsFree>
std::optional<Point> MyTools::DrawFreePoint(Draw draw, IsFree isFree) {
    // The limit is what ends the search when the space is full, since random draws alone cannot
    // prove that no free point is left.
    for (int tries = 0; tries < MAX_DRAW_TRIES; ++tries) {
        Point candidate = draw();
        if (isFree(candidate)) return candidate;
    }
    LogPlacementGiveUp();
    return std::nullopt;
}

template <class Point, class Draw, class Distance>
std::optional<std::vector<Point>> MyTools::DrawSpacedList(int count, float radius, float spacingSize,
                                                          Draw draw, Distance distance) {
    if (!CheckSpacing(count, radius, spacingSize)) return std::nullopt;
    std::vector<Point> accepted;
    while (static_cast<int>(accepted.size()) < count) {
        // Each point gets its own full number of tries, so 10 points may take up to 10000 draws,
        // each compared with the points accepted so far. Accepted points are not moved, so an
        // unlucky early layout can block a later point.
        auto point = DrawFreePoint<Point>([&] { return draw(radius); },
                                          [&](const Point& candidate) {
                                              // The first point has nothing to be compared with
                                              // and is accepted at once. A distance equal to the
                                              // spacing passes: with spacing 2, a point at exactly
                                              // 2 is free and one at 1.9 is not.
                                              for (const Point& other : accepted)
                                                  if (distance(candidate, other) < spacingSize) return false;
                                              return true;
                                          });
        if (!point) return std::nullopt;
        accepted.push_back(*point);
    }
    return accepted;
}

template <class Point, class T, class Draw, class Key, class Distance>
Point MyTools::DrawSpacedSingle(const std::vector<T>& positions, float radius, float spacingSize, Draw draw,
                                Key key, Distance distance) {
    // The existing items stand in for the count, so a long list is refused before a single draw: 8
    // items with radius 10 and spacing 3 give the zero point, because 7 is less than 8.
    if (!CheckSpacing(static_cast<int>(positions.size()), radius, spacingSize)) return Point{};
    auto point = DrawFreePoint<Point>([&] { return draw(radius); },
                                      [&](const Point& candidate) {
                                          // The key is evaluated again for each item on each try,
                                          // so it should be cheap and give the same position every
                                          // time.
                                          for (const T& item : positions)
                                              if (distance(candidate, key(item)) < spacingSize) return false;
                                          return true;
                                      });
    // Turns a failed search into the zero point; the logged error is what tells it from a found
    // position.
    return point.value_or(Point{});
}

template <class T, class KeySelector>
platform::Vector3 MyTools::GenerateRandomUniquePosition(const std::vector<T>& positions, float radius,
                                                        float spacingSize, KeySelector keySelector) {
    return DrawSpacedSingle<platform::Vector3>(positions, radius, spacingSize, DrawInSphere, keySelector,
                                               platform::Vector3::Distance);
}

template <class T, class KeySelector>
platform::Vector3 MyTools::GenerateRandomUniquePositionXZ(const std::vector<T>& positions, float radius,
                                                          float spacingSize, KeySelector keySelector) {
    // Candidates lie at height zero but the distance is measured in three dimensions, so an item's
    // height counts. An item at (0, 5, 0) is about 5.83 away from (3, 0, 0), not 3. For spacing on
    // the plane alone, keySelector has to return positions with y at zero.
    return DrawSpacedSingle<platform::Vector3>(positions, radius, spacingSize, DrawInCircleXZ, keySelector,
                                               platform::Vector3::Distance);
}

template <class T, class KeySelector>
platform::Vector2 MyTools::GenerateRandomUniquePosition2D(const std::vector<T>& positions, float radius,
                                                          float spacingSize, KeySelector keySelector) {
    // Both the candidates and the distance are two-dimensional here, so keySelector must give a
    // value usable as a Vector2.
    return DrawSpacedSingle<platform::Vector2>(positions, radius, spacingSize, DrawInCircle, keySelector,
                                               platform::Vector2::Distance);
}

} // namespace gatecrash
