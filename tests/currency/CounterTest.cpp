/*
 * Checks Counter, which makes one label per number from a template, plays them one second apart
 * and then raises a finish event. The fixture owns the template and notes the engine time of every
 * finish, so tests advance time in 1 ms frames and compare both the labels' look and the recorded
 * times.
 */
#include "currency/Counter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace gatecrash::testing {
namespace {

using platform::Text;
using platform::Vector3;

class CounterTest : public EngineFixture {
protected:
    static constexpr float MS = 0.001f;

    // The template is created by a member initializer, which runs before this body. It is kept
    // inactive, and the labels cloned from it are expected to be inactive too until played.
    CounterTest() {
        number.AddComponent<platform::RectTransform>();
        number.AddComponent<Text>().fontSize = 80;
        number.SetActive(false);
    }

    Counter& MakeCounter(int from, int to, bool playOnAwake) {
        platform::SceneObject& object = Create("Counter");
        // The fields are filled in while the batch is open, so that a counter with playOnAwake
        // starts with these values and not with its defaults.
        Scene().BeginCreationBatch();
        Counter& counter = object.AddComponent<Counter>();
        counter.from = from;
        counter.to = to;
        counter.playOnAwake = playOnAwake;
        counter.countTemplate = &number;
        Scene().EndCreationBatch();
        // Listening begins after creation, which is early enough because even a single number
        // takes a second to finish.
        counter.OnCounterFinish.AddListener([this] { finishedAt.push_back(Now()); });
        return counter;
    }
    float Now() { return static_cast<float>(Engine().GetTime().time); }
    static std::vector<std::string> Texts(const Counter& counter) {
        std::vector<std::string> texts;
        for (const auto& label : counter.countGos)
            texts.push_back(label->text);
        return texts;
    }

    platform::SceneObject& number = Create("Number");
    std::vector<float> finishedAt;
};

TEST_F(CounterTest, ACountdownShowsEachNumberInTurnAndFinishesASecondAfterTheLast) {
    Counter& counter = MakeCounter(3, 1, false);
    ASSERT_EQ(Texts(counter), (std::vector<std::string>{"3", "2", "1"}));
    for (const auto& label : counter.countGos) {
        EXPECT_EQ(label->GetTransform().Parent(), &counter.GetTransform());
        EXPECT_FALSE(label->GetSceneObject().ActiveSelf());
        EXPECT_EQ(label->GetTransform().LocalScale(), (Vector3{0, 0, 0}));
    }
    Advance(0.5f, MS);
    // Half a second without a finish shows that playOnAwake = false holds the counter back until
    // Play.
    EXPECT_TRUE(finishedAt.empty());
    const float start = Now();
    counter.Play();
    Advance(0.8f, MS);
    // 0.8 s into its second the first number is at full size, while the next one stays at scale
    // zero until 1 s.
    EXPECT_EQ(counter.countGos[0]->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(counter.countGos[1]->GetTransform().LocalScale(), (Vector3{0, 0, 0})); // waits for its turn
    Advance(0.8f, MS);                                                               // 1.6 s
    // At 1.6 s the first number has faded out and the second is 0.6 s into its turn.
    EXPECT_FLOAT_EQ(counter.countGos[0]->color.a, 0);
    EXPECT_GT(counter.countGos[1]->GetTransform().LocalScale().x, 0);
    Advance(1.5f, MS);
    for (const auto& label : counter.countGos)
        EXPECT_TRUE(label->GetSceneObject().ActiveSelf());
    ASSERT_EQ(finishedAt.size(), 1u);
    // Three numbers of one second each; the tolerance allows for three 1 ms frames.
    EXPECT_NEAR(finishedAt[0] - start, 3.0f, 0.003f);
}

TEST_F(CounterTest, ASingleNumberFinishesAfterOneSecondAndLabelsAreBuiltOnce) {
    Counter& counter = MakeCounter(5, 5, true);
    const float start = Now();
    EXPECT_EQ(Texts(counter), (std::vector<std::string>{"5"}));
    EXPECT_TRUE(counter.countGos[0]->GetSceneObject().ActiveSelf());
    Advance(1.2f, MS);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0] - start, 1.0f, 0.003f);
    counter.GetSceneObject().SetActive(false);
    counter.GetSceneObject().SetActive(true); // plays again with the same, already faded label
    EXPECT_EQ(counter.countGos.size(), 1u);
    EXPECT_EQ(counter.GetTransform().ChildCount(), 1);
    Advance(1.2f, MS);
    EXPECT_EQ(finishedAt.size(), 2u);
}

TEST_F(CounterTest, WithoutATextTemplateItShowsNothingButStillFinishes) {
    // Removed before the counter is made, since the labels are built during creation.
    Scene().DestroyImmediate(*number.GetComponent<Text>());
    Counter& counter = MakeCounter(0, 3, true);
    EXPECT_TRUE(counter.countGos.empty());
    EXPECT_EQ(Logs().Count("Counter: the count template has no text label; no numbers are shown."), 1);
    // From 0 to 3 there are four numbers, so the finish is due at 4 s although nothing is shown.
    Advance(4.1f, MS);
    EXPECT_EQ(finishedAt.size(), 1u);
}

} // namespace
} // namespace gatecrash::testing
