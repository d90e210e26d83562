#pragma once
namespace Brannoch::Vibration {

// Haptic feedback as the player character asks for it.
class IVibrationManager {
 public:
  virtual ~IVibrationManager() = default;
  virtual bool IsVibrationEnabled() const = 0;
  virtual void SetIsVibrationEnabled(bool enabled) = 0;
  virtual void LightVibration() = 0;
  virtual void StrongVibration() = 0;
};

// The "Vibration" save record implements this; until one is bound the
// service keeps the setting in memory.
class IVibrationSettings {
 public:
  virtual ~IVibrationSettings() = default;
  virtual bool IsVibrationEnabled() const = 0;
  virtual void SetIsVibrationEnabled(bool enabled) = 0;
};

class MemoryVibrationSettings final : public IVibrationSettings {
 public:
  bool IsVibrationEnabled() const override { return isVibrationEnabled; }
  void SetIsVibrationEnabled(bool enabled) override { isVibrationEnabled = enabled; }
  bool isVibrationEnabled = true;
};

}  // namespace Brannoch::Vibration
