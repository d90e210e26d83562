#pragma once
// The base of every ability behaviour: binds it to its data asset (T) and its
// current level record (K), and follows the asset's level-ups. Concrete
// behaviours override SetAbilityLevel to apply a level (calling this one
// first) and Clear to undo it (calling this one last).
//
// The data asset outlives the run, so the subscription to its level-ups is
// dropped when the behaviour is destroyed; a later run must not call into a
// behaviour of an earlier one.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/IAbilityBehavior.h"

namespace Brannoch {

template <class T, class K>
class AbilityBehavior : public Engine::Behaviour, public IAbilityBehavior {
 public:
  // Null before Init, and once the data asset itself is gone.
  T* Data() const { return DataAlive() ? data_ : nullptr; }
  // The record of the current level; null when Data() is, or it has no levels.
  const K* AbilityLevel() const { return DataAlive() ? level_ : nullptr; }
  int32_t LevelId() const { return levelId_; }

  AbilityType GetAbilityType() const override { return Data() != nullptr ? data_->type : AbilityType{}; }
  Abilities::AbilityData* GetAbilityData() const override { return Data(); }

  void Init(Abilities::AbilityData* data, int32_t levelId) override {
    T* typed = dynamic_cast<T*>(data);
    if (typed == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Error, "ability.wrong_data",
                         std::string(TypeName()) + " was given " +
                             (data == nullptr ? std::string("no data") : std::string(data->Kind())) +
                             "; it stays idle");
      return;
    }
    Unsubscribe();
    SetData(typed);
    SetAbilityLevel(levelId);
    subscription_ = data_->onAbilityUpgraded.Add([this](int32_t level) { OnAbilityUpgraded(level); });
  }

  virtual void SetData(T* data) {
    data_ = data;
    dataLifetime_ = data != nullptr ? data->LifetimeToken() : std::weak_ptr<const void>();
  }

  virtual void SetAbilityLevel(int32_t levelId) {
    if (Data() == nullptr) return;
    // The manager keeps levels in range; a number from elsewhere (a damaged
    // save) must still not index past the records.
    const int32_t clamped = data_->ClampLevel(levelId);
    if (clamped != levelId) {
      Engine::Log::Write(Engine::LogLevel::Warning, "ability.level_out_of_range",
                         std::string(TypeName()) + " has no level " + std::to_string(levelId) + "; level " +
                             std::to_string(clamped) + " is used");
    }
    levelId_ = clamped;
    level_ = data_->LevelsCount() > 0 ? &data_->GetLevel(clamped) : nullptr;
  }

  virtual void OnAbilityUpgraded(int32_t levelId) { SetAbilityLevel(levelId); }

  void Clear() override {
    Unsubscribe();
    if (Engine::World* world = GetWorld()) world->Destroy(&GetGameObject());
  }

  void OnDestroy() override { Unsubscribe(); }

 protected:
  std::string_view TypeName() const { return GetType().name; }

 private:
  bool DataAlive() const { return data_ != nullptr && !dataLifetime_.expired(); }
  void Unsubscribe() {
    if (DataAlive() && !subscription_.IsNull()) data_->onAbilityUpgraded.Remove(subscription_);
    subscription_ = {};
  }

  T* data_ = nullptr;
  std::weak_ptr<const void> dataLifetime_;
  const K* level_ = nullptr;
  int32_t levelId_ = -1;
  Engine::EventHandle subscription_;
};

}  // namespace Brannoch
