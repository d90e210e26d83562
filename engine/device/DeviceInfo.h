#pragma once
// What the game may ask about the machine it runs on: its language and
// whether it is driven by touch. Desktop answers come from the system locale
// (LC_ALL, LC_MESSAGES, LANG); a phone backend answers from its own APIs.
#include <optional>
#include <string>

namespace Engine::Device {

// The language part of the system locale, lower case ("fr" for "fr_FR.UTF-8"),
// empty when unset or "C"/"POSIX".
std::string SystemLanguageTag();
// True on phones and tablets: the game then shows the on-screen joystick.
bool UsesTouchInterface();

// Tests and tools pretend to be another device; nothing restores the real one.
void OverrideSystemLanguageTag(std::optional<std::string> tag);
void OverrideUsesTouchInterface(std::optional<bool> touch);

}  // namespace Engine::Device
