/*
 * Builds the playing, win and lose canvases by hand, wires them to a PlayingMenu, a WinMenu and a
 * UIManager, and checks which of them are active as a game starts and ends. The tests call the
 * menu's and the level's methods directly instead of sending taps, and a Step afterwards lets the
 * screens settle. The level's outcome reaches the canvases through the UIManager, and the confetti
 * follows the win canvas.
 */
#include "flow/GameUI.h"
#include "flow/PlayingMenu.h"
#include "flow/UIManager.h"
#include "flow/WinMenu.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UIParticle.h"
#include "support/FlowFixture.h"

#include <algorithm>

namespace {

using gatecrash::GameUI;
using gatecrash::PlayingMenu;
using gatecrash::UIManager;
using gatecrash::WinMenu;
using gatecrash::platform::EventTrigger;
using gatecrash::platform::EventTriggerType;
using gatecrash::platform::SceneObject;
using gatecrash::platform::UIParticle;

// The game scene's screens: a playing canvas with its main and playing menus, a win canvas with confetti and
// a lose canvas, switched by a UIManager.
class MenusTest : public gatecrash::testing::FlowFixture {
protected:
    // With withGame false the Load is skipped, which leaves the menus without a GameManager.
    void BuildScreens(bool withGame = true) {
        if (withGame) Load();
        playingCanvas = &Create("PlayingCanvas");
        mainMenu = &Create("MainMenu", &playingCanvas->GetTransform());
        playingMenuObject = &Create("PlayingMenu", &playingCanvas->GetTransform());
        winCanvas = &Create("WinCanvas");
        loseCanvas = &Create("LoseCanvas");
        winCanvas->SetActive(false); // as the game scene's data has them
        loseCanvas->SetActive(false);
        auto& touchArea = Create("TouchArea", &playingCanvas->GetTransform()).AddComponent<EventTrigger>();

        // Components are added and their references filled in within one batch, so that their
        // start-up does not meet half-wired fields. Keep new assignments before EndCreationBatch;
        // the Step after it runs the first frame on the finished scene.
        Scene().BeginCreationBatch();
        menu = &playingCanvas->AddComponent<PlayingMenu>();
        menu->mainMenu = mainMenu;
        menu->playingMenu = playingMenuObject;
        menu->controller.eventTrigger = &touchArea;
        confetti = &winCanvas->AddComponent<UIParticle>();
        winCanvas->AddComponent<WinMenu>().confettiParticle = confetti;
        auto& ui = Create("UIManager").AddComponent<UIManager>();
        ui.playingCanvas = playingCanvas;
        ui.winCanvas = winCanvas;
        ui.loseCanvas = loseCanvas;
        Scene().EndCreationBatch();
        Step();
    }

    int Starts() const { return static_cast<int>(std::ranges::count(Events(), std::string("start"))); }
    // Asks for activity in the hierarchy, so a menu under a hidden canvas counts as inactive even
    // if its own flag is on.
    std::vector<bool> Active(std::initializer_list<const SceneObject*> objects) const {
        std::vector<bool> active;
        for (const SceneObject* object : objects)
            active.push_back(object->ActiveInHierarchy());
        return active;
    }
    // The order is playing, win, lose, and the expected vectors in the tests rely on it.
    std::vector<bool> Screens() const { return Active({playingCanvas, winCanvas, loseCanvas}); }

    SceneObject* playingCanvas = nullptr;
    SceneObject* mainMenu = nullptr;
    SceneObject* playingMenuObject = nullptr;
    SceneObject* winCanvas = nullptr;
    SceneObject* loseCanvas = nullptr;
    PlayingMenu* menu = nullptr;
    UIParticle* confetti = nullptr;
};

TEST_F(MenusTest, PlayStartsTheGameOnceAndSwapsTheMenus) {
    BuildScreens();
    // BuildScreens does not set playingMenu, so this shows that the UIManager finds it on its own.
    EXPECT_EQ(UIManager::inst()->playingMenu.Get(), menu);
    EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Active({mainMenu, playingMenuObject}), (std::vector<bool>{true, false}));

    // Both calls come before the Step, so the second must be turned away within the same frame.
    menu->OnStartPlay();
    menu->OnStartPlay(); // a second tap after the start is ignored
    Step();
    EXPECT_EQ(Starts(), 1);
    EXPECT_TRUE(Game().isPlaying);
    EXPECT_EQ(Active({mainMenu, playingMenuObject}), (std::vector<bool>{false, true}));
}

TEST_F(MenusTest, TheOutcomeShowsOnlyItsOwnScreen) {
    const struct {
        bool win;
        std::vector<bool> screens; // playing, win, lose
    } cases[] = {{true, {false, true, false}}, {false, {false, false, true}}};
    for (const auto& c : cases) {
        BuildScreens();
        menu->OnStartPlay();
        EXPECT_FALSE(confetti->IsPlaying()) << "confetti waits for the win canvas";
        c.win ? Level().OnLevelFinished() : Level().OnLevelFailed();
        Step();
        EXPECT_EQ(Screens(), c.screens) << "win " << c.win;
        EXPECT_EQ(confetti->IsPlaying(), c.win);
        // The loop builds a new set of screens for each outcome, so this round's canvases are
        // removed before the next round creates its own.
        for (SceneObject* object : {playingCanvas, winCanvas, loseCanvas})
            Scene().DestroyImmediate(*object);
    }
}

TEST_F(MenusTest, ConfettiPlaysOnlyTheFirstTimeTheWinCanvasIsShown) {
    BuildScreens();
    menu->OnStartPlay();
    Level().OnLevelFinished();
    Step();
    ASSERT_TRUE(confetti->IsPlaying());
    // Stopped by hand, so that if it were playing at the end, showing the canvas again must have
    // started it.
    confetti->Stop();
    winCanvas->SetActive(false);
    // A frame runs both after hiding and after showing, so the two changes cannot cancel out
    // unnoticed.
    Step();
    winCanvas->SetActive(true);
    Step();
    EXPECT_FALSE(confetti->IsPlaying());
}

TEST_F(MenusTest, ACustomWinCanvasReplacesTheOldOneWhichStaysAsItWas) {
    BuildScreens();
    SceneObject& custom = Create("CustomWin");
    custom.SetActive(false);
    // Must come before the level ends, since the outcome decides which canvas is shown. The
    // confetti belongs to the replaced canvas, which stays hidden, so it stays silent too.
    UIManager::inst()->SetCustomWinCanvas(&custom);
    menu->OnStartPlay();
    Level().OnLevelFinished();
    Step();
    EXPECT_EQ(Active({&custom, winCanvas, loseCanvas, playingCanvas}),
              (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(confetti->IsPlaying());
}

TEST_F(MenusTest, WithoutAGameManagerOnlyThePlayingCanvasShowsAndPlayDoesNothing) {
    BuildScreens(false);
    EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false}));
    menu->OnStartPlay();
    // Without a manager, starting and reloading each leave a log line and change no screen.
    UIManager::inst()->ReloadGame();
    Step();
    EXPECT_EQ(Active({mainMenu, playingMenuObject}), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Logs().Contains("PlayingMenu: no GameManager; the game cannot start"));
    EXPECT_TRUE(Logs().Contains("UIManager: no GameManager; reload skipped"));
}

TEST_F(MenusTest, ActiveToggleFlipsAnObject) {
    BuildScreens();
    UIManager& ui = *UIManager::inst();
    ui.ActiveToggle(mainMenu);
    EXPECT_FALSE(mainMenu->ActiveSelf());
    ui.ActiveToggle(mainMenu);
    EXPECT_TRUE(mainMenu->ActiveSelf());
    // Has no expectation of its own: the test passes if a null object is tolerated.
    ui.ActiveToggle(nullptr);
}

TEST_F(MenusTest, AddedTriggersRunForTheirEventKindOnlyAndAnEmptyActionAddsNothing) {
    BuildScreens();
    EventTrigger& trigger = *menu->controller.eventTrigger;
    std::vector<std::string> calls;
    menu->AddEventTrigger(EventTriggerType::PointerDown, [&calls] { calls.push_back("down"); });
    menu->AddEventTrigger(EventTriggerType::PointerUp, [&calls] { calls.push_back("up"); });
    // An empty std::function throws when called, so it must not be stored. The size below stays at
    // 2 instead of 3.
    menu->AddEventTrigger(EventTriggerType::PointerDown, {});
    EXPECT_EQ(trigger.triggers.size(), 2u);

    trigger.OnPointerEvent(EventTriggerType::PointerDown, {});
    // Nothing was added for clicks, so this event must leave no entry between down and up.
    trigger.OnPointerEvent(EventTriggerType::PointerClick, {});
    trigger.OnPointerEvent(EventTriggerType::PointerUp, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(MenusTest, GameUIRaisesItsEventAtGameStart) {
    BuildScreens();
    auto& gameUI = Create("GameUI").AddComponent<GameUI>();
    int raised = 0;
    gameUI.OnGameStartEvent.AddListener([&raised] { ++raised; });
    // Gives the new component a frame to start before the game does, and shows that this alone
    // raises nothing.
    Step();
    EXPECT_EQ(raised, 0);
    menu->OnStartPlay();
    // No Step lies between the start and this check, so the event has to be raised within
    // OnStartPlay itself.
    EXPECT_EQ(raised, 1);
}

} // namespace
