#pragma once
// The world every benchmark measures: the game's own, built by the game's
// world builder, so a figure is what the game pays (the frame's systems
// included), not a bare world's. Headless and silent, preferences in memory,
// no built assets (each benchmark makes the sprites it draws).
#include <memory>

#include "game/app/GameWorld.h"

namespace Bench {

inline Brannoch::GameWorldDef BenchWorldDef() {
  return {
      .platform = Brannoch::PlatformKind::Headless,
      .renderer = Brannoch::RendererKind::Null,
      .audio = Brannoch::AudioKind::Null,
      .preferences = Brannoch::PreferencesKind::Memory,
      .contentRoot = BRANNOCH_BENCH_CONTENT_DIR,
      .seed = 1,
  };
}

inline std::unique_ptr<Brannoch::GameWorld> MakeBenchWorld() {
  return Brannoch::MakeGameWorld(BenchWorldDef());
}

// The same on a hidden GL window; check IsReady() (no GL context: skip).
inline std::unique_ptr<Brannoch::GameWorld> MakeBenchGlWorld(int width, int height) {
  Brannoch::GameWorldDef def = BenchWorldDef();
  def.platform = Brannoch::PlatformKind::Sdl;
  def.renderer = Brannoch::RendererKind::Gl;
  def.window = {.title = "benchmark", .width = width, .height = height, .hidden = true};
  return Brannoch::MakeGameWorld(def);
}

}  // namespace Bench
