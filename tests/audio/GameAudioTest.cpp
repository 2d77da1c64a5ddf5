#include "flow/LevelManager.h"
#include "flow/LevelStyle.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Core.h"
#include "platform/core/GameEvents.h"
#include "platform/device/PlayerSettings.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"
#include "support/ComfortsFixture.h"

#include <optional>

namespace {

using namespace gatecrash;
using platform::Time;

// The shipped game scene with the silent backend: what the mixer put out, and in which frame, is what a
// player would have heard.
class GameAudioTest : public gatecrash::testing::ComfortsFixture {
protected:
    GameAudioTest() : ComfortsFixture("gatecrash-audio") {}

    const platform::SilentAudioBackend& Heard() const {
        return *platform::Audio::Install(runtime->GetEngine(), platform::Audio::Output::Silent).Recording();
    }
    // The first frame at or after `from` in which the sound was heard.
    std::optional<std::uint64_t> HeardAt(std::string_view sound, std::uint64_t from) const {
        for (const auto& heard : Heard().HeardSounds())
            if (heard.sound == sound && heard.frame >= from) return heard.frame;
        return std::nullopt;
    }
    // Runs `cause` in a frame's updates, then one more frame; answers the frames after `cause` in which the
    // sound was first heard (none when it was not).
    template <class Cause> std::optional<std::uint64_t> Delay(std::string_view sound, Cause cause) {
        const std::uint64_t at = Time::FrameCount();
        cause();
        Frame();
        Frame();
        const std::optional<std::uint64_t> heard = HeardAt(sound, at);
        return heard ? std::optional<std::uint64_t>(*heard - at) : std::nullopt;
    }
    static void Raise(std::string_view kind) { platform::GameEvents::Raise(kind); }
    // Each sound is heard within a frame of `cause`.
    template <class Cause> void ExpectHeardAtOnce(std::initializer_list<const char*> sounds, Cause cause) {
        const std::uint64_t at = Time::FrameCount();
        cause();
        Frame();
        Frame();
        for (const char* sound : sounds)
            EXPECT_LE(HeardAt(sound, at).value_or(at + 99) - at, 1u) << sound;
    }
};

TEST_F(GameAudioTest, TheLevelsSoundsAreHeardWithinAFrameOfTheirEvents) {
    StartGame(true);
    Frame();
    EXPECT_TRUE(HeardAt("music", 0).has_value());
    EXPECT_LE(Delay("tap", [this] { TapToPlay(); }).value_or(99), 3u); // press, then the game-start frame
    const struct {
        const char* kind;
        const char* sound;
    } events[] = {{"coin-pickup", "coin"},
                  {"gate-plus", "gate-plus"},
                  {"gate-minus", "gate-minus"},
                  {"box-break", "box-break"},
                  {"water-ball", "water-ball"}};
    for (const auto& e : events)
        EXPECT_LE(Delay(e.sound, [&e] { Raise(e.kind); }).value_or(99), 1u) << e.kind;
    ExpectHeardAtOnce({"runner-killed", "lose"}, [] { PlayersManager::inst()->playerEngine->OnEnterGate(-99); });
}

TEST_F(GameAudioTest, TheSoloBodysDeathIsHeardInItsFrame) {
    StartGame(true);
    WinLevel(); // the campaign's second level is played solo
    ASSERT_EQ(LevelStyle::Current(), "Solo");
    TapToPlay();
    ExpectHeardAtOnce({"death", "lose"}, [] { Player::player->Death(); }); // in play: the level is lost as well
}

TEST_F(GameAudioTest, AWinIsHeardInItsFrame) {
    StartGame(true);
    TapToPlay();
    EXPECT_LE(Delay("win", [] { LevelManager::inst()->OnLevelFinished(); }).value_or(99), 1u);
}

TEST_F(GameAudioTest, MutingInTheSettingsSilencesTheSoundsAndTheChoiceSurvivesARestart) {
    StartGame(false);
    TapToPlay();
    PressKey(platform::KeyCode::Escape);
    Click("ComfortsCanvas/PauseMenu/settings");
    Click("ComfortsCanvas/Settings/sound");
    Click("ComfortsCanvas/Settings/music");
    const platform::Text* label = runtime->GetEngine()
                                      .GetScene()
                                      .Find("ComfortsCanvas/Settings/sound/label")
                                      ->GetComponent<platform::Text>();
    EXPECT_EQ(label->text, "SOUND OFF");
    PressKey(platform::KeyCode::Escape);
    PressKey(platform::KeyCode::Escape);

    const std::uint64_t muted = Time::FrameCount();
    Frame();
    EXPECT_FALSE(Delay("coin", [] { Raise("coin-pickup"); }));
    EXPECT_FALSE(Delay("win", [] { LevelManager::inst()->OnLevelFinished(); }));
    EXPECT_FALSE(HeardAt("music", muted + 1));

    runtime.reset();
    StartGame(false);
    const auto* settings = platform::PlayerSettings::TryCurrent();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->Sound());
    EXPECT_FALSE(settings->Music());
    EXPECT_TRUE(settings->Haptics());
    TapToPlay();
    EXPECT_FALSE(Delay("coin", [] { Raise("coin-pickup"); }));
    EXPECT_FALSE(HeardAt("music", 0));
}

} // namespace
