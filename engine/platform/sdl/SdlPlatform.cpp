/*
 * Opens an SDL window with a GL ES context, turns SDL's event queue into the engine's focus, pause
 * and resize events, and paces frames by SDL's performance counter. Setup is a chain that stops at
 * the first failure of SDL, the window or the context, which leaves window_ or context_ null for
 * IsReady to find. ToggleFullscreen, DrawableSize and Present test the window themselves, so they
 * do nothing harmful after a failed setup.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <stb_image.h>

#include "engine/log/Log.h"
#include "engine/platform/sdl/DriverModules.h"

namespace Engine {

SdlPlatform::SdlPlatform(const SdlPlatformDef& def) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Write(LogLevel::Error, "platform.sdl_init", std::string("SDL could not start: ") + SDL_GetError());
    return;
  }
  // SDL uses these attributes when it makes the window and the context, so they have to be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (window_ == nullptr) {
    Log::Write(LogLevel::Error, "platform.window", std::string("the window could not be made: ") + SDL_GetError());
    return;
  }
  if (!def.iconFile.empty()) SetIcon(def.iconFile);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    Log::Write(LogLevel::Error, "platform.gl_context", std::string("no GL ES 3.0 context: ") + SDL_GetError());
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  KeepLoadedModulesUntilExit();  // the driver is loaded now
  SDL_GL_SetSwapInterval(0);     // the frame limiter paces frames, vsync or not
  Log::Write(LogLevel::Info, "platform.ready",
             std::string("window ready on the '") + SDL_GetCurrentVideoDriver() + "' video driver");
}

void SdlPlatform::SetIcon(const std::string& file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The 4 makes stb expand the image to RGBA whatever the file holds, which the width * 4 pitch
  // below relies on; `channels` only receives the file's own count.
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    Log::Write(LogLevel::Warning, "platform.window_icon",
               "the window icon " + file + " could not be read (" + stbi_failure_reason() + "); the window has none");
    return;
  }
  // RGBA bytes in memory order, whatever the machine's endianness.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Write(LogLevel::Warning, "platform.window_icon", std::string("no window icon: ") + SDL_GetError());
  } else {
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
  }
  // The surface only borrowed these pixels, so they are released after it, and by stb, which
  // allocated them.
  stbi_image_free(pixels);
}

// Undoes the setup in reverse, as the context needs the window and both need SDL. The null checks
// cover a setup that stopped early.
SdlPlatform::~SdlPlatform() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlPlatform::ToggleFullscreen() {
  if (window_ == nullptr) return;
  // The desktop flag includes the bit of plain fullscreen, so a nonzero result counts either mode
  // as fullscreen.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        // Does not end the loop: events still queued are delivered, and quit_ stays set, so later
        // calls return false too.
        quit_ = true;
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        // Without the repeat test, holding the key down would flip the window back and forth.
        if (!event.key.repeat && (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))) {
          ToggleFullscreen();
          continue;  // not an input for the game
        }
        break;
      }
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            onFocusChanged.Raise(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            onFocusChanged.Raise(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            onPauseChanged.Raise(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            onPauseChanged.Raise(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Asks for the drawable's pixels, since the event carries window units, which can
            // differ on a high-DPI display.
            onResized.Raise(DrawableSize());
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    onEvent.Raise(event);
  }
  return !quit_;
}

double SdlPlatform::NowSeconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

ScreenSize SdlPlatform::DrawableSize() const {
  ScreenSize size;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

void SdlPlatform::Present() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

void SdlPlatform::WaitUntil(double seconds) {
  for (;;) {
    const double remaining = seconds - NowSeconds();
    if (remaining <= 0.0) return;
    // Sleep most of it, spin the last millisecond for an even pace.
    if (remaining > 0.002) {
      // With 10.5 ms left this asks for 9 ms, as the cast drops the fraction. The loop then reads
      // the clock again, so an inexact delay is corrected rather than trusted; from 2 ms down it
      // only spins.
      SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
    }
  }
}

}  // namespace Engine
