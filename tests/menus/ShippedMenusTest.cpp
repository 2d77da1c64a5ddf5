/*
 * Plays the shipped game from its first scene with a pointer script and compares the visible
 * screens at chosen moments. The script supplies the presses, while the tests declare the level
 * won or lost themselves between two scripted events. Each RunUntil therefore has to stop at a
 * time that lies between the events it separates.
 */
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayingMenu.h"
#include "flow/UIManager.h"
#include "platform/core/Core.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"
#include "support/ShippedGameFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace gatecrash;
using platform::SceneObject;

// The shipped game scene, run in process with a scripted pointer: the same press starts the game and steers,
// the outcome screen's button reloads the scene.
class ShippedMenusTest : public gatecrash::testing::ShippedGameFixture {
protected:
    ShippedMenusTest() : ShippedGameFixture("gatecrash-menus") {}

    // Each script line gives a time in seconds, an action and, where needed, a position. The
    // runtime must exist before its first scene can be loaded.
    void Start(const char* script) {
        MakeRuntime(script, true);
        runtime->Scenes().LoadScene(0);
    }
    // The order is main menu, playing menu, win, lose. A menu under a hidden canvas is expected to
    // read as false.
    std::vector<bool> Screens() const {
        return {Active("PlayingCanvas/MainMenu"), Active("PlayingCanvas/PlayingMenu"), Active("WinCanvas"),
                Active("LoseCanvas")};
    }
};

TEST_F(ShippedMenusTest, TheFirstPressStartsAndSteersAndTheWinScreenReloadsForTheNextLevel) {
    Start("0.5 down 640 360\n0.6 move 800 360\n1.0 up\n1.5 tap 640 280\n");
    RunUntil(0.3f);
    EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false, false}));
    ASSERT_NE(GameManager::inst(), nullptr);
    EXPECT_FALSE(GameManager::inst()->isPlaying);

    RunUntil(0.8f);
    EXPECT_TRUE(GameManager::inst()->isPlaying);
    EXPECT_EQ(Screens(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(LevelManager::inst()->levelText->text, "LEVEL 1");
    // At 0.8 s the finger is still down, 160 pixels to the right of where it was pressed, which is
    // enough for full deflection.
    EXPECT_FLOAT_EQ(UIManager::inst()->playingMenu->controller.joystick->Horizontal(), 1.0f);

    // The level ends with the finger still held. Its release at 1.0 s falls on the win screen and
    // must not press anything there, so that screen is still up at 1.2 s.
    LevelManager::inst()->OnLevelFinished();
    RunUntil(1.2f);
    EXPECT_EQ(Screens(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(Active("PlayingCanvas"));
    const SceneObject* confetti = runtime->GetEngine().GetScene().Find("WinCanvas/confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->GetComponent<platform::UIParticle>()->IsPlaying());

    RunUntil(1.8f); // the tap on NEXT reloads the game scene
    EXPECT_EQ(LevelManager::Level(), 2);
    EXPECT_FALSE(GameManager::inst()->isPlaying);
    EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(ShippedMenusTest, TheLoseScreenRetriesTheSameLevel) {
    Start("0.5 tap 640 360\n1.5 tap 640 280\n");
    RunUntil(0.8f);
    ASSERT_TRUE(GameManager::inst()->isPlaying);
    LevelManager::inst()->OnLevelFailed();
    RunUntil(1.2f);
    EXPECT_EQ(Screens(), (std::vector<bool>{false, false, false, true}));
    RunUntil(1.8f);
    // The level number stays at 1 here, where the same tap after a win leads to level 2.
    EXPECT_EQ(LevelManager::Level(), 1);
    EXPECT_FALSE(GameManager::inst()->isPlaying);
    EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false, false}));
}

} // namespace
