/*
 * Checks the random helpers of MyTools: draws with exclusions, seeded draws, distinct numbers,
 * enum values, and positions kept a minimum distance apart. Outcomes are tested by what must hold
 * for any draw, by counting many draws, or by replaying a RandomGenerator from the same state or
 * seed. Unseeded helpers use the global Random, while seeded ones work on a state the caller owns.
 * Requests that cannot be met return an empty optional or a fallback value, and the tests look for
 * the logged error that goes with it.
 */
#include "support/EngineFixture.h"
#include "toolkit/MyTools.h"

#include <cmath>
#include <map>
#include <numbers>

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

enum class Fruit { Apple = 0, Pear = 1, Plum = 2 };

} // namespace

// The unnamed namespace is closed before this macro and reopened after it, so that it expands at
// global scope.
GATECRASH_ENUM_NAMES(Fruit, {"Apple", 0}, {"Pear", 1}, {"Plum", 2});

namespace {

class MyToolsRandomTest : public gatecrash::testing::EngineFixture {};

// One range with `min` included and `max` left out, and the value that must not come up.
struct ExceptCase {
    int min, max, except;
    std::vector<int> allowed; // values that must all come up, equally often
};

TEST_F(MyToolsRandomTest, RandomIntExceptNeverReturnsTheExcludedValueAndIsUniformOverTheRest) {
    // The excluded value lies inside the range, at either end, or outside it, where it changes
    // nothing. In the last case it is the only value there is, and it is returned all the same.
    const std::vector<ExceptCase> cases = {
        {0, 5, 2, {0, 1, 3, 4}},
        {0, 5, 0, {1, 2, 3, 4}},
        {0, 5, 4, {0, 1, 2, 3}},
        {0, 5, -1, {0, 1, 2, 3, 4}},
        {-3, 3, 1, {-3, -2, -1, 0, 2}},
        {0, 2, 0, {1}},
        {0, 2, 1, {0}},
        {3, 4, 3, {3}},
    };
    // With five allowed values each is expected 8000 times, give or take 400, which is five
    // standard deviations; a fair generator rarely strays that far.
    constexpr int DRAWS = 40000;
    for (const ExceptCase& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < DRAWS; ++i)
            ++counts[MyTools::RandomIntExcept(c.min, c.max, c.except)];
        // Together with the lookups below, an equal number of distinct values shows that nothing
        // outside `allowed` came up.
        ASSERT_EQ(counts.size(), c.allowed.size()) << c.min << ".." << c.max << " except " << c.except;
        const double expected = static_cast<double>(DRAWS) / c.allowed.size();
        for (int value : c.allowed) {
            // Must come before counts[value], which would insert a missing key with a count of 0.
            ASSERT_TRUE(counts.count(value)) << value;
            EXPECT_NEAR(counts[value], expected, 0.05 * expected)
                << "value " << value << " in " << c.min << ".." << c.max << " except " << c.except;
        }
    }
}

TEST_F(MyToolsRandomTest, RandomIntExceptOverThreeOrMoreValuesMakesExactlyOneDraw) {
    const auto before = Random::GetState();
    MyTools::RandomIntExcept(0, 5, 2);
    RandomGenerator reference;
    reference.SetState(before);
    // Leaving one value out of five gives four outcomes, so a single draw over 0 to 3 is enough.
    // Redrawing on a hit would move the state further and fail the comparison.
    reference.Range(0, 4);
    EXPECT_EQ(Random::GetState(), reference.GetState());
}

TEST_F(MyToolsRandomTest, RandomIntExceptListFormFillsTheRangeThenAnswersMinusOne) {
    std::vector<int> used = {0, 2};
    // The drawn value is appended to `used`, so repeated calls work through the range without
    // repeats.
    EXPECT_EQ(MyTools::RandomIntExcept(0, 3, used), 1);
    EXPECT_EQ(used, (std::vector<int>{0, 2, 1}));

    EXPECT_EQ(MyTools::RandomIntExcept(0, 3, used), -1);
    EXPECT_EQ(used.size(), 3u);

    // With both flags set, a full range gives a repeated value instead of -1, and it is still
    // appended.
    const int repeated = MyTools::RandomIntExcept(0, 3, used, true, true);
    EXPECT_GE(repeated, 0);
    EXPECT_LT(repeated, 3);
    EXPECT_EQ(used.size(), 4u);

    std::vector<int> untouched = {5};
    // With both flags cleared the list still excludes its values but is not written to.
    const int drawn = MyTools::RandomIntExcept(5, 8, untouched, false, false);
    EXPECT_NE(drawn, 5);
    EXPECT_EQ(untouched, (std::vector<int>{5}));
}

TEST_F(MyToolsRandomTest, SeededDrawsRepeatAndLeaveTheGlobalGeneratorAlone) {
    Random::InitState(7);
    const int firstGlobal = Random::Range(0, 1000000);
    const int secondGlobal = Random::Range(0, 1000000);

    // Replays the same global sequence with a seeded draw in between; the second global value must
    // still follow the first.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), firstGlobal);
    RandomGenerator::State stateA, stateB;
    // Passing true starts the state from seed 42; passing false further down continues from what
    // the state holds.
    const int a = MyTools::RandomBySeed(stateA, 42, 0, 1000000, true);
    EXPECT_EQ(Random::Range(0, 1000000), secondGlobal);

    const int b = MyTools::RandomBySeed(stateB, 42, 0, 1000000, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(stateA, stateB);
    // Continuing on the stored state gives the generator's next value, not the first one again.
    const int next = MyTools::RandomBySeed(stateA, 42, 0, 1000000, false);
    RandomGenerator reference(42);
    // Discards the first value, which `a` has already taken.
    reference.Range(0, 1000000);
    EXPECT_EQ(next, reference.Range(0, 1000000));

    std::vector<int> used = {1, 2};
    RandomGenerator::State listState;
    // With 1 and 2 used, 0 is the only value left in 0 to 2, so the result holds for any seed.
    EXPECT_EQ(MyTools::RandomBySeedExcept(listState, 3, 0, 3, true, used), 0);
    EXPECT_EQ(used, (std::vector<int>{1, 2, 0}));
    RandomGenerator::State singleState;
    EXPECT_EQ(MyTools::RandomBySeedExcept(singleState, 3, 0, 2, 0, true), 1);
}

TEST_F(MyToolsRandomTest, GetRandomNumbersRefusesTooFewValuesAndOtherwiseDrawsDistinctOnes) {
    EXPECT_FALSE(MyTools::GetRandomNumbers(0, 3, 4).has_value());
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Error,
        "Error : GetRandomNumbers : max - min should bigger than numberOfElement or equal !"));

    // Three distinct numbers out of three values must be the whole range; sorting removes the draw
    // order.
    const auto all = MyTools::GetRandomNumbers(0, 3, 3);
    ASSERT_TRUE(all.has_value());
    std::vector<int> sorted = *all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
}

TEST_F(MyToolsRandomTest, RandomEnumValueHonoursThePredicateAndGivesUpOnOneThatRejectsAll) {
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(MyTools::RandomEnumValue<Fruit>([](Fruit f) { return f != Fruit::Pear; }), Fruit::Pear);
    // A predicate that accepts nothing must end in a fallback and a logged error, not in an
    // endless search.
    EXPECT_EQ(MyTools::RandomEnumValue<Fruit>([](Fruit) { return false; }), Fruit::Apple);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "RandomEnumValue : no value matches the predicate"));
}

TEST_F(MyToolsRandomTest, RandomVector3StaysInsideItsBox) {
    for (int i = 0; i < 500; ++i) {
        // One vector gives half sizes around the origin; two give opposite corners, and equal
        // bounds on an axis fix that coordinate, as y = 5 here.
        const Vector3 v = MyTools::RandomVector3(Vector3(1, 2, 3));
        EXPECT_LE(std::abs(v.x), 1.0f);
        EXPECT_LE(std::abs(v.y), 2.0f);
        EXPECT_LE(std::abs(v.z), 3.0f);
        const Vector3 w = MyTools::RandomVector3(Vector3(5, 5, 5), Vector3(6, 5, 7));
        EXPECT_TRUE(w.x >= 5 && w.x <= 6 && w.y == 5 && w.z >= 5 && w.z <= 7);
    }
}

TEST_F(MyToolsRandomTest, UniquePositionsRefuseBadSpacingAndKeepTheirDistance) {
    // The arguments are count, radius and spacing. A spacing equal to the radius is refused, and
    // so is a count above radius - spacing: 6 - 2 = 4 is too little for 5 points.
    EXPECT_FALSE(MyTools::GenerateRandomUniquePositions(5, 2, 2).has_value());
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Error, "The 'spacingSize' Can't be bigger or equals than the 'radius'"));
    EXPECT_FALSE(MyTools::GenerateRandomUniquePositions(5, 6, 2).has_value());
    EXPECT_TRUE(Logs().Contains(LogLevel::Error,
                                "(radius - spacingSize) Should be bigger or equals than the 'count'"));

    const auto points = MyTools::GenerateRandomUniquePositions(8, 12, 2);
    ASSERT_TRUE(points.has_value());
    ASSERT_EQ(points->size(), 8u);
    for (std::size_t i = 0; i < points->size(); ++i) {
        EXPECT_LE((*points)[i].Magnitude(), 12.0f);
        // With j below i, each pair is measured once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(Vector3::Distance((*points)[i], (*points)[j]), 2.0f);
    }
    const auto flat = MyTools::GenerateRandomUniquePositionsXZ(6, 10, 2);
    ASSERT_TRUE(flat.has_value());
    for (const Vector3& p : *flat)
        EXPECT_EQ(p.y, 0.0f);
    const auto plane = MyTools::GenerateRandomUniquePositions2D(6, 10, 2);
    ASSERT_TRUE(plane.has_value());
    EXPECT_EQ(plane->size(), 6u);
}

TEST_F(MyToolsRandomTest, UniquePositionAgainstACoveredDiscGivesUpWithZero) {
    // Seven discs of half the radius cover the whole disc, so no candidate can be far enough from them all.
    std::vector<Vector3> keys = {Vector3::Zero()};
    // The outer centres sit at 20 * sqrt(3) / 2, about 17.3205, and 60 degrees apart. A point on
    // the rim midway between two of them is then about 10 from both, which closes the ring.
    for (int k = 0; k < 6; ++k) {
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 3.0f;
        keys.emplace_back(17.3206f * std::cos(angle), 0.0f, 17.3206f * std::sin(angle));
    }
    // The extra zeros repeat the centre and bring the list to ten keys without changing what is
    // covered.
    keys.resize(10, Vector3::Zero());
    const auto key = [](const Vector3& p) { return p; };
    // Zero is itself covered by a key, so the logged error, not the result, tells that the search
    // failed.
    EXPECT_EQ(MyTools::GenerateRandomUniquePositionXZ(keys, 20, 10, key), Vector3::Zero());
    EXPECT_TRUE(Logs().Contains(LogLevel::Error,
                                "GenerateRandomUniquePositions : no free position found after 1000 tries"));

    // Projects the keys onto x and z, so the same seven discs cover the plane of the 2D form.
    const auto flatKey = [](const Vector3& p) { return Vector2(p.x, p.z); };
    EXPECT_EQ(MyTools::GenerateRandomUniquePosition2D(keys, 20, 10, flatKey), Vector2::Zero());

    const std::vector<Vector3> one = {Vector3(1, 1, 1)};
    const Vector3 free = MyTools::GenerateRandomUniquePosition(one, 4, 1, key);
    EXPECT_GE(Vector3::Distance(free, one[0]), 1.0f);
    EXPECT_LE(free.Magnitude(), 4.0f);
}

} // namespace
