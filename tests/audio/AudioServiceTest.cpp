/*
 * Runs the audio service over a sounds resource written by each test and observes it through the
 * log and the list of sounds the silent backend heard. Faulty sounds, events, music or whole
 * resources must cost a log line and silence, not a failure. A sound that is played turns up in
 * the list only after a frame has been stepped. Player settings and haptics are checked the same
 * way, and with a renderer the real device path is run on SDL's drivers.
 */
#include "platform/assets/ContentRoot.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/device/Haptics.h"
#include "platform/device/PlayerSettings.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/prefs/Prefs.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

namespace gatecrash::testing {
namespace {

using platform::Audio;
using platform::PlayerSettings;

// Audio over a content folder of the test's own, mixed by the silent backend.
class AudioServiceTest : public EngineFixture {
protected:
    AudioServiceTest() { platform::Prefs::Install(Engine(), platform::PrefsStore::InMemory()); }
    // The content root is static and outlives the fixture, so it is cleared before the next test
    // can read this folder.
    ~AudioServiceTest() override { platform::ContentRoot::Set({}); }

    // Call this before the service is created, because the resource is read and its faults are
    // logged at that point.
    void WriteSounds(const std::string& json) {
        std::filesystem::create_directories(content / "resources");
        std::ofstream(content / "resources" / "sounds.json") << json;
        platform::ContentRoot::Set(content.Path());
    }
    // Used both to create the service and to fetch it: HeardNow depends on later calls returning
    // the same one, with its recording intact.
    Audio& Install() { return Audio::Install(Engine(), Audio::Output::Silent); }
    // Notes the length of the recording, steps one frame so that the mixer runs, and returns what
    // was added. Sounds requested just before the call are therefore included.
    std::vector<std::string> HeardNow() {
        const std::size_t before = Install().Recording()->HeardSounds().size();
        Step();
        std::vector<std::string> heard;
        const auto& all = Install().Recording()->HeardSounds();
        for (std::size_t i = before; i < all.size(); ++i)
            heard.push_back(all[i].sound);
        return heard;
    }

    TempFolder content{"gatecrash-sounds"};
};

TEST_F(AudioServiceTest, ACorruptSoundIsLoggedAndSilentWhileTheOthersPlay) {
    WriteSounds(R"({"sounds": {"good": {"tones": [{"length": 0.05}]},
                               "broken": {"tones": [{"wave": "kazoo"}]}},
                    "events": {"coin-pickup": "good", "gate-plus": "broken"}})");
    Install();
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error,
                                "Sound 'broken' cannot be made (unknown wave 'kazoo'); it stays silent"));
    EXPECT_TRUE(Install().HasSound("good"));
    EXPECT_FALSE(Install().HasSound("broken"));
    EXPECT_EQ(Audio::SoundFor("coin-pickup"), "good");
    // An event without an entry gives an empty name and no error.
    EXPECT_EQ(Audio::SoundFor("box-hit"), "");
    // Played twice on purpose: the count below requires the missing sound to be logged once, not
    // on each play.
    Audio::PlaySound("broken");
    Audio::PlaySound("broken");
    Audio::PlaySound("good");
    EXPECT_EQ(HeardNow(), (std::vector<std::string>{"good"}));
    EXPECT_EQ(Logs().Count("Sound 'broken' is missing; it stays silent"), 1);
}

TEST_F(AudioServiceTest, MusicAndEventsThatNameNoSoundAreLoggedAndLeftOut) {
    const platform::SoundBank bank = platform::SoundBank::FromJson(nlohmann::json::parse(
        R"({"sounds": {"coin": {"tones": [{}]}}, "music": "song",
            "events": {"coin-pickup": "coin", "gate-plus": "gate", "box-hit": 3}})"));
    // Of the three events only the one naming an existing sound is kept. An unknown name and a
    // value that is not a string are both dropped.
    EXPECT_EQ(bank.eventSounds, (std::map<std::string, std::string, std::less<>>{{"coin-pickup", "coin"}}));
    EXPECT_EQ(bank.musicName, "");
    // The faulty value is quoted as JSON, hence quotation marks around "gate" but none around 3.
    for (const char* line : {"The music names no sound of the sounds resource (\"song\")",
                             "The event 'gate-plus' names no sound of the sounds resource (\"gate\")",
                             "The event 'box-hit' names no sound of the sounds resource (3)"})
        EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error, line)) << line;
}

TEST_F(AudioServiceTest, AMissingOrMalformedSoundsResourceLeavesTheGameSilent) {
    // Three kinds of damage: an empty file, text that does not parse, and valid JSON whose
    // `sounds` is an array instead of an object.
    for (const char* json : {"", "{ not json", R"({"sounds": [1, 2]})"}) {
        WriteSounds(json);
        // Built directly and not through Install, so that each round reads the file just written.
        Audio audio(Engine(), Audio::Output::Silent);
        EXPECT_FALSE(audio.HasSound("tap")) << json;
    }
    std::filesystem::remove(content / "resources" / "sounds.json");
    Install();
    Audio::PlaySound("tap");
    Audio::PlayMusic();
    EXPECT_TRUE(HeardNow().empty());
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Error,
                                "The sounds resource is missing or has no \"sounds\"; the game is silent"));
}

TEST_F(AudioServiceTest, StoredSettingsOutOfRangeReadAsOnAndHapticsFollowTheirSetting) {
    // Only 0 is off here. 7 and -1 lie outside the range and read as the default, on.
    platform::Prefs::SetInt(PlayerSettings::SOUND_KEY, 7);
    platform::Prefs::SetInt(PlayerSettings::MUSIC_KEY, 0);
    platform::Prefs::SetInt(PlayerSettings::HAPTICS_KEY, -1);
    PlayerSettings& settings = PlayerSettings::Install(Engine());
    EXPECT_TRUE(settings.Sound());
    EXPECT_FALSE(settings.Music());
    EXPECT_TRUE(settings.Haptics());
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Warning,
                                "Setting settingsSound has the value 7; using the default (on)"));

    // The unchecked cast holds because Install returns the backend it was handed, which is the
    // recording one created here.
    auto& haptics = static_cast<platform::RecordingHaptics&>(
        platform::Haptics::Install(Engine(), std::make_unique<platform::RecordingHaptics>()));
    platform::Haptics::Play(platform::HapticPreset::MediumImpact);
    settings.SetHaptics(false);
    // This call comes while haptics are off, so it must not reach the backend. The earlier one
    // did, which also shows that the stored -1 counted as on.
    platform::Haptics::Play(platform::HapticPreset::Failure);
    EXPECT_EQ(haptics.Played(), (std::vector<platform::HapticPreset>{platform::HapticPreset::MediumImpact}));
    EXPECT_EQ(platform::Prefs::GetInt(PlayerSettings::HAPTICS_KEY), 0);
}

#ifdef GATECRASH_HAS_RENDERER

// SDL's file-writing driver stands in for a sound card: what the device thread pulled lands in the file.
TEST_F(AudioServiceTest, TheDeviceBackendFeedsSdlsAudioThread) {
    // An empty but valid resource: the clip handed straight to the mixer below is the only sound.
    WriteSounds(R"({"sounds": {}})");
    const std::filesystem::path file = content / "mixed.raw";
    {
        // The variables must be set before the device opens. At the end of the block the service
        // is destroyed first, then the environment is restored, and only after that is the file
        // read.
        const ScopedEnvironment environment{{"SDL_AUDIODRIVER", "disk"},
                                            {"SDL_DISKAUDIOFILE", file.string()}};
        Audio audio(Engine(), Audio::Output::Device);
        // A real device keeps no recording. A non-null result would mean the service had fallen
        // back to the silent backend.
        ASSERT_EQ(audio.Recording(), nullptr) << "no device opened";
        audio.Mixer().Play(std::make_shared<const platform::AudioClip>(platform::AudioClip{
            "flat", std::vector<float>(platform::AudioMixer::SAMPLE_RATE / 2, 0.5f), 1, false}));
        // The device thread pulls samples in its own time, so the test waits. The clip lasts 500
        // ms and is still sounding after 300.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(static_cast<std::size_t>(std::filesystem::file_size(file)) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    // An exact comparison works because 0.5 has an exact float form and nothing else is mixed in.
    // One match is enough, since silence may surround the clip.
    EXPECT_TRUE(std::ranges::any_of(samples, [](float sample) { return sample == 0.5f; }));
}

TEST_F(AudioServiceTest, NoAudioDeviceMeansSilentPlayAfterOneLogLine) {
    WriteSounds(R"({"sounds": {"beep": {"tones": [{"length": 0.1}]}}})");
    const ScopedEnvironment environment{{"SDL_AUDIODRIVER", "no-such-driver"}};
    Audio& audio = Audio::Install(Engine(), Audio::Output::Device);
    EXPECT_NE(audio.Recording(), nullptr);
    Audio::PlaySound("beep");
    EXPECT_EQ(HeardNow(), (std::vector<std::string>{"beep"}));
    // The text is matched only up to the bracket, which leaves the reason given by the driver
    // open.
    const auto warnings = std::ranges::count_if(Logs().Lines(), [](const platform::LogLine& line) {
        return line.level == platform::LogLevel::Warning && line.text.starts_with("No audio device (");
    });
    EXPECT_EQ(warnings, 1);
}

#endif

} // namespace
} // namespace gatecrash::testing
