#pragma once
// What the game may ask about the machine it runs on: its language, whether
// it is driven by touch, how much memory it has and which operating system
// it is. Desktop answers come from the system locale
// (LC_ALL, LC_MESSAGES, LANG); a phone backend answers from its own APIs.
#include <cstdint>
#include <optional>
#include <string>

namespace Engine::Device {

// The operating system the program was built for. Phones differ from the
// rest in what they offer (touch, store pages, rewarded ads), so callers
// mostly ask IsPhoneOs.
enum class PlatformKind : int32_t {
  Linux = 1,
  Windows = 2,
  MacOs = 3,
  Android = 4,
  Ios = 5,
  Web = 6,
  Other = 7,
};
PlatformKind CurrentPlatformKind();
bool IsPhoneOs(PlatformKind kind);                // Android and iOS
const char* PlatformKindName(PlatformKind kind);  // "linux", "android", ...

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
void OverridePlatformKind(std::optional<PlatformKind> kind);

}  // namespace Engine::Device
