#pragma once
// One currency as authored: the identifier (also the save key of its
// amount), the name shown and the icon drawn beside the amount.
#include <string>

#include "engine/core/Fields.h"

namespace Brannoch::Currency {

struct CurrencyData {
  std::string id;    // "gold"; the key of its CurrencySave record
  std::string name;  // shown to the player
  std::string icon;  // sprite drawn beside the amount

  const std::string& ID() const { return id; }
  const std::string& Name() const { return name; }
  const std::string& Icon() const { return icon; }

  void Fields(Engine::FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("icon", icon, Engine::AssetNameKind::Sprite);
  }
};

}  // namespace Brannoch::Currency
