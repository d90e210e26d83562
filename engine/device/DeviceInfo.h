#pragma once
// What the game may ask about the machine it runs on: its language, whether
// it is driven by touch, and how much memory it has. Desktop answers come from the system locale
// (LC_ALL, LC_MESSAGES, LANG); a phone backend answers from its own APIs.
#include <cstdint>
#include <optional>
#include <string>

namespace Engine::Device {

// The language part of the system locale, lower case ("fr" for "fr_FR.UTF-8"),
// empty when unset or "C"/"POSIX".
std::string SystemLanguageTag();
// True on phones and tablets: the game then shows the on-screen joystick.
bool UsesTouchInterface();

// Physical memory in megabytes, from the operating system (the horde is cut
// down on small devices). The environment variable BRANNOCH_SYSTEM_MEMORY_MB
// pretends another size; 0 when nothing can tell.
int64_t SystemMemoryMegabytes();

// Tests and tools pretend to be another device; nothing restores the real one.
void OverrideSystemLanguageTag(std::optional<std::string> tag);
void OverrideUsesTouchInterface(std::optional<bool> touch);
void OverrideSystemMemoryMegabytes(std::optional<int64_t> megabytes);

}  // namespace Engine::Device
