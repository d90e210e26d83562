/*
 * Answers icon and name lookups through the one manager registered with the current world. Init
 * claims that place and keeps its object across scene loads; the static getters then go from the
 * manager to its database to the entry, and give a shared empty string when a link is missing.
 */
#include "game/currency/CurrenciesManager.h"

#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"

namespace Brannoch::Currency {

namespace {
// The getters return references, so their fallback has to outlive the call.
const std::string NONE;
}

CurrenciesManager* CurrenciesManager::Instance() {
  return Engine::FindCurrentService<CurrenciesManager>();
}

void CurrenciesManager::Init() {
  if (registered_ || duplicate_) return;
  Engine::World* world = GetWorld();
  if (world == nullptr) return;
  if (!world->Services().RegisterSole(*this)) {
    // Set along with the destroy request, so a further Init returns at once instead of trying to
    // register again.
    duplicate_ = true;
    Engine::Destroy(this);
    return;
  }
  registered_ = true;
  world->DontDestroyOnLoad(GetGameObject());
}

void CurrenciesManager::OnDestroy() {
  if (registered_) GetWorld()->Services().Unregister(*this);
  registered_ = false;
}

const CurrencyData* CurrenciesManager::Find(std::string_view currencyId) const {
  const CurrenciesDatabase* db = database.Get();
  return db != nullptr ? db->GetCurrency(currencyId) : nullptr;
}

const std::string& CurrenciesManager::GetIcon(std::string_view currencyId) {
  const CurrenciesManager* manager = Instance();
  const CurrencyData* data = manager != nullptr ? manager->Find(currencyId) : nullptr;
  return data != nullptr ? data->icon : NONE;
}

const std::string& CurrenciesManager::GetName(std::string_view currencyId) {
  const CurrenciesManager* manager = Instance();
  const CurrencyData* data = manager != nullptr ? manager->Find(currencyId) : nullptr;
  return data != nullptr ? data->name : NONE;
}

}  // namespace Brannoch::Currency
