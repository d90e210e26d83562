#include "game/drops/DropTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/drops/BombDropBehavior.h"
#include "game/drops/ChestDropBehavior.h"
#include "game/drops/CoinDropBehavior.h"
#include "game/drops/DropData.h"
#include "game/drops/DropManager.h"
#include "game/drops/FoodDropBehavior.h"
#include "game/drops/GemBehavior.h"
#include "game/drops/MagnetDropBehavior.h"

namespace Brannoch {

void RegisterDropTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<DropDatabase>();
  registry.RegisterComponent<DropManager>();
  registry.RegisterComponent<GemBehavior>();
  registry.RegisterComponent<Drop::CoinDropBehavior>();
  registry.RegisterComponent<Drop::FoodDropBehavior>();
  registry.RegisterComponent<Drop::MagnetDropBehavior>();
  registry.RegisterComponent<Drop::BombDropBehavior>();
  registry.RegisterComponent<Drop::ChestDropBehavior>();
}

}  // namespace Brannoch
