#pragma once
// SDL_mixer sound device. SDL-free header.
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace ink::sdl {

// Opens the default sound output; nullptr (after one log line saying why) when
// there is none, so the caller falls back to the null device.
std::shared_ptr<audio::AudioDevice> OpenMixerDevice();

}  // namespace ink::sdl
