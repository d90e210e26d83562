#include "engine/ui/UISprite.h"

namespace Engine::UI {

namespace {
SpriteResolver& Resolver() {
  static SpriteResolver resolver;
  return resolver;
}
}  // namespace

void Sprites::SetResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

bool Sprites::Resolve(std::string_view path, UISprite& out) {
  out = UISprite{};
  if (path.empty() || !Resolver()) return false;
  if (Resolver()(path, out)) return true;
  out = UISprite{};
  return false;
}

}  // namespace Engine::UI
