/*
 * Checks the scene helpers of MyTools against three marker scenes with indices 0 to 2. A load is
 * only requested by the call and carried out during the next step, so each test steps before it
 * looks at the active index. Bad input throws from the call itself.
 */
#include "platform/scene/SceneManager.h"
#include "platform/ui/InputField.h"
#include "support/SceneContentFixture.h"
#include "toolkit/MyTools.h"

using namespace gatecrash;
using namespace gatecrash::platform;

namespace {

class MyToolsSceneTest : public gatecrash::testing::SceneContentFixture {
protected:
    MyToolsSceneTest() {
        UseScenes({Marker("Start"), Marker("Level"), Marker("Extra")});
        SceneManager::Get().LoadScene(0);
        Step();
    }
    // Loads `index` and steps until the load is carried out.
    void At(int index) {
        SceneManager::Get().LoadScene(index);
        Step();
        ASSERT_EQ(ActiveIndex(), index);
    }
};

TEST_F(MyToolsSceneTest, LoadSceneReplacesAnIndexPastTheEndByOne) {
    // With three scenes, 3 and 40 are past the end and both lead to scene 1.
    const struct { int requested, loaded; } cases[] = {{2, 2}, {0, 0}, {3, 1}, {40, 1}};
    for (const auto& c : cases) {
        At(2);
        MyTools::LoadScene(c.requested);
        Step();
        EXPECT_EQ(ActiveIndex(), c.loaded) << c.requested;
    }
    EXPECT_THROW(MyTools::LoadScene(-1), std::out_of_range);
}

TEST_F(MyToolsSceneTest, NextSceneWrapsToZeroAfterTheLast) {
    SceneObject& tools = Create("Tools");
    auto& myTools = tools.AddComponent<MyTools>();
    // Without this the object would go with the old scene, and the `myTools` reference used after
    // the loads would dangle.
    tools.MarkSurvivesLoad();
    At(1);
    myTools.NextScene();
    Step();
    EXPECT_EQ(ActiveIndex(), 2);
    myTools.NextScene();
    Step();
    EXPECT_EQ(ActiveIndex(), 0);
}

TEST_F(MyToolsSceneTest, ReloadSceneRecreatesTheActiveScene) {
    At(1);
    // The Ref turns false once its object is destroyed, which tells a real reload from a scene
    // left as it was.
    const Ref<SceneObject> before = Scene().Find("Level");
    ASSERT_TRUE(before);
    MyTools::ReloadScene();
    Step();
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_FALSE(before);
    EXPECT_NE(Scene().Find("Level"), nullptr);
}

TEST_F(MyToolsSceneTest, LoadSceneInputFieldParsesTheTextOrLoadsNothing) {
    SceneObject& tools = Create("Tools");
    auto& myTools = tools.AddComponent<MyTools>();
    auto& field = tools.AddComponent<InputField>();
    tools.MarkSurvivesLoad();
    field.text = "2";
    myTools.LoadSceneInputField(&field);
    Step();
    EXPECT_EQ(ActiveIndex(), 2);

    field.text = "level two";
    EXPECT_THROW(myTools.LoadSceneInputField(&field), std::invalid_argument);
    // Steps past the point where a load would be carried out, to show that none was requested.
    Step(2);
    EXPECT_EQ(ActiveIndex(), 2);
}

} // namespace
