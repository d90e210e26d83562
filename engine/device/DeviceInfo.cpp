/*
 * Answers questions about the machine, each in the same order: a value set through an Override
 * function wins, and otherwise the answer comes from the environment, SDL or the platform the
 * program was compiled for. The overrides last for the whole process, and each affects its own
 * question only.
 */
#include "engine/device/DeviceInfo.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace Engine::Device {
namespace {
// An empty optional means the real machine is asked. The values are function-local statics, made
// on first use, so they work during static start-up whatever the initialisation order.
std::optional<std::string>& LanguageOverride() {
  static std::optional<std::string> value;
  return value;
}
std::optional<bool>& TouchOverride() {
  static std::optional<bool> value;
  return value;
}
std::optional<int64_t>& MemoryOverride() {
  static std::optional<int64_t> value;
  return value;
}
std::optional<PlatformKind>& PlatformOverride() {
  static std::optional<PlatformKind> value;
  return value;
}

// Android is tested before Linux because its compilers define __linux__ too, and iOS before the
// general Apple case for the same reason.
constexpr PlatformKind BUILT_FOR =
#if defined(__ANDROID__)
    PlatformKind::Android;
#elif defined(__APPLE__) && defined(__IPHONEOS__)
    PlatformKind::Ios;
#elif defined(__APPLE__)
    PlatformKind::MacOs;
#elif defined(_WIN32)
    PlatformKind::Windows;
#elif defined(__EMSCRIPTEN__)
    PlatformKind::Web;
#elif defined(__linux__)
    PlatformKind::Linux;
#else
    PlatformKind::Other;
#endif
}  // namespace

std::string SystemLanguageTag() {
  if (LanguageOverride()) return *LanguageOverride();
  // The same precedence the C library uses for messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string tag;
    for (const char* p = value; *p != '\0' && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
      tag.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    }
    // The first variable that is not empty decides: LC_ALL=C gives an empty tag even if LANG says
    // fr_FR. The letters stop at the dot, so C.UTF-8 ends here as well.
    if (tag == "c" || tag == "posix") return {};
    // "zh_TW" and "zh_HK" are traditional Chinese; keep the region for them.
    const std::string full(value);
    if (tag == "zh" && (full.find("TW") != std::string::npos || full.find("HK") != std::string::npos ||
                        full.find("Hant") != std::string::npos)) {
      return "zh-hant";
    }
    return tag;
  }
  return {};
}

// Does not follow the platform override: pretending to be Android on a desktop still answers false
// here.
bool UsesTouchInterface() {
  if (TouchOverride()) return *TouchOverride();
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  return true;
#else
  return false;
#endif
}

void OverrideSystemLanguageTag(std::optional<std::string> tag) {
  LanguageOverride() = std::move(tag);
}
void OverrideUsesTouchInterface(std::optional<bool> touch) {
  TouchOverride() = touch;
}
void OverrideSystemMemoryMegabytes(std::optional<int64_t> megabytes) {
  MemoryOverride() = megabytes;
}
void OverridePlatformKind(std::optional<PlatformKind> kind) {
  PlatformOverride() = kind;
}

PlatformKind CurrentPlatformKind() {
  return PlatformOverride() ? *PlatformOverride() : BUILT_FOR;
}

bool IsPhoneOs(PlatformKind kind) {
  return kind == PlatformKind::Android || kind == PlatformKind::Ios;
}

const char* PlatformKindName(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Linux:
      return "linux";
    case PlatformKind::Windows:
      return "windows";
    case PlatformKind::MacOs:
      return "macos";
    case PlatformKind::Android:
      return "android";
    case PlatformKind::Ios:
      return "ios";
    case PlatformKind::Web:
      return "web";
    // Breaks out instead of returning, so a number outside the enum also ends as "other".
    case PlatformKind::Other:
      break;
  }
  return "other";
}

int64_t SystemMemoryMegabytes() {
  if (MemoryOverride()) return *MemoryOverride();
  // The whole text has to be a number of at least 0: "2048" is taken, while "2GB" and "-1" fall
  // through to SDL.
  if (const char* value = std::getenv("BRANNOCH_SYSTEM_MEMORY_MB"); value != nullptr && *value != '\0') {
    char* end = nullptr;
    const long long parsed = std::strtoll(value, &end, 10);
    if (end != value && *end == '\0' && parsed >= 0) return parsed;
  }
  const int megabytes = SDL_GetSystemRAM();  // needs no SDL_Init
  return megabytes > 0 ? megabytes : 0;
}

}  // namespace Engine::Device
