/*
 * Holds the one installed resolver and a counter that moves with each install; a lookup that fails
 * leaves the default view.
 */
#include "engine/ui/UISprite.h"

namespace Engine::UI {

namespace {
SpriteResolver& Resolver() {
  static SpriteResolver resolver;
  return resolver;
}
uint32_t g_generation = 1;
}  // namespace

void Sprites::SetResolver(SpriteResolver resolver) {
  Resolver() = std::move(resolver);
  ++g_generation;
}

uint32_t Sprites::Generation() { return g_generation; }

bool Sprites::Resolve(std::string_view path, UISprite& out) {
  out = UISprite{};
  if (path.empty() || !Resolver()) return false;
  if (Resolver()(path, out)) return true;
  // The resolver may have filled in part of the view before it gave up.
  out = UISprite{};
  return false;
}

}  // namespace Engine::UI
