/*
 * Turns presets into controller rumble by looking up a table row. Open hands an initialised SDL
 * subsystem and an open controller to the object it returns, and the destructor gives both back.
 * Builds without the renderer get an Open that finds nothing, so callers fall back to another
 * device.
 */
#include "platform/device/SdlRumbleHaptics.h"

#ifdef GATECRASH_HAS_RENDERER
#include <SDL2/SDL.h>
#endif

#include <array>
#include <cstdint>

namespace gatecrash::platform {

#ifdef GATECRASH_HAS_RENDERER

namespace {

// Strengths for the low and high frequency motors, from 0 to 0xFFFF, and a duration.
struct Rumble {
    std::uint16_t low;
    std::uint16_t high;
    std::uint32_t milliseconds;
};

// By preset value: Selection, Success, Warning, Failure, then the impacts from light to soft.
constexpr std::array<Rumble, 9> RUMBLES{{{0, 0x3000, 20},
                                         {0x4000, 0x6000, 120},
                                         {0x6000, 0x6000, 180},
                                         {0xA000, 0x8000, 300},
                                         {0, 0x4000, 30},
                                         {0x4000, 0x8000, 40},
                                         {0xA000, 0xA000, 60},
                                         {0x8000, 0xFFFF, 30},
                                         {0x6000, 0x2000, 60}}};

} // namespace

std::unique_ptr<SdlRumbleHaptics> SdlRumbleHaptics::Open() {
    // SDL counts subsystem initialisations, so this one needs exactly one matching quit: below
    // when no controller fits, otherwise in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller))
            return std::unique_ptr<SdlRumbleHaptics>(new SdlRumbleHaptics(controller));
        // Opened only to ask about rumble; closed here because no object will own it.
        if (controller) SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    // The controller must be closed while its subsystem is still up.
    SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleHaptics::Play(HapticPreset preset) {
    // HeavyImpact is 6 and picks {0xA000, 0xA000, 60}; a value outside the table makes at() throw
    // std::out_of_range.
    const Rumble& rumble = RUMBLES.at(static_cast<std::size_t>(preset));
    SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds);
}

#else

std::unique_ptr<SdlRumbleHaptics> SdlRumbleHaptics::Open() {
    return nullptr;
}

SdlRumbleHaptics::~SdlRumbleHaptics() = default;

void SdlRumbleHaptics::Play(HapticPreset) {}

#endif

} // namespace gatecrash::platform
