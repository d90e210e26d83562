/*
 * Font lookups go through one program-wide resolver, built on first use; while it is empty, Find
 * returns null.
 */
#include "engine/ui/UIFont.h"

namespace Engine::UI {

namespace {
FontResolver& Resolver() {
  static FontResolver resolver;
  return resolver;
}
}  // namespace

void Fonts::SetResolver(FontResolver resolver) { Resolver() = std::move(resolver); }

IFont* Fonts::Find(std::string_view name) { return Resolver() ? Resolver()(name) : nullptr; }

}  // namespace Engine::UI
