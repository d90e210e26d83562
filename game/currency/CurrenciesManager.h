#pragma once
// Where the game finds a currency's name and icon. It lives on the game
// controller's persistent object, which calls Init when it wakes; the first
// one of a world serves, in the world's services, for the world's life, and
// a later one (a reloaded scene's copy) removes itself without a word.
#include <string>
#include <string_view>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "game/currency/CurrenciesDatabase.h"

namespace Brannoch::Currency {

class CurrenciesManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(CurrenciesManager)

 public:
  Engine::AssetRef<CurrenciesDatabase> database;

  void Fields(Engine::FieldVisitor& v) override { v("database", database); }

  // The current world's serving manager, or null.
  static CurrenciesManager* Instance();

  // Makes this the serving manager, or destroys this duplicate component.
  // Safe to call more than once.
  void Init();

  // The entry's icon / name; empty for an unknown identifier or without a manager.
  static const std::string& GetIcon(std::string_view currencyId);
  static const std::string& GetName(std::string_view currencyId);
  const CurrencyData* Find(std::string_view currencyId) const;

  bool IsDuplicate() const { return duplicate_; }

  void Awake() override { Init(); }
  void OnDestroy() override;

 private:
  bool registered_ = false;
  bool duplicate_ = false;
};

}  // namespace Brannoch::Currency
