#pragma once
// Where the input service keeps what it persists: the active input type and
// the player's rebound controls (JSON text). The "Input" save record
// implements it; until one is bound the service keeps them in memory.
#include <string>

#include "game/services/input/InputType.h"

namespace Brannoch::Input {

class IInputSettings {
 public:
  virtual ~IInputSettings() = default;
  virtual int32_t ActiveInput() const = 0;  // 0 when none was chosen yet
  virtual void SetActiveInput(int32_t type) = 0;
  virtual std::string BindingOverrides() const = 0;
  virtual void SetBindingOverrides(std::string json) = 0;
};

class MemoryInputSettings final : public IInputSettings {
 public:
  int32_t ActiveInput() const override { return activeInput; }
  void SetActiveInput(int32_t type) override { activeInput = type; }
  std::string BindingOverrides() const override { return bindingOverrides; }
  void SetBindingOverrides(std::string json) override { bindingOverrides = std::move(json); }

  int32_t activeInput = 0;
  std::string bindingOverrides;
};

}  // namespace Brannoch::Input
