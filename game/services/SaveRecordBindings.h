/*
 * Adapts save records to the interfaces the audio, vibration and input services ask for. Each
 * adapter forwards its calls straight to the record and caches nothing, so a change made through
 * either side is seen by the other. Writing the database to disk is not done here.
 */
#pragma once
// The services' settings interfaces over the save manager's live records
// ("Audio", "Vibration", "Input" and "Input Bindings"). Used when a save
// manager runs; tests bind their own settings instead.
#include "game/save/SettingsSaves.h"
#include "game/services/audio/AudioVolumes.h"
#include "game/services/input/InputBindingsSave.h"
#include "game/services/input/InputSettings.h"
#include "game/services/vibration/IVibrationManager.h"

namespace Brannoch {

class AudioSaveVolumes final : public Audio::IAudioVolumes {
 public:
  explicit AudioSaveVolumes(Save::AudioSave& save) : save_(save) {}
  float SoundVolume() const override { return save_.SoundVolume(); }
  void SetSoundVolume(float volume) override { save_.SetSoundVolume(volume); }
  float MusicVolume() const override { return save_.MusicVolume(); }
  void SetMusicVolume(float volume) override { save_.SetMusicVolume(volume); }

 private:
  // A reference, not a copy: the record must outlive this adapter.
  Save::AudioSave& save_;
};

class VibrationSaveSettings final : public Vibration::IVibrationSettings {
 public:
  explicit VibrationSaveSettings(Save::VibrationSave& save) : save_(save) {}
  bool IsVibrationEnabled() const override { return save_.IsVibrationEnabled(); }
  void SetIsVibrationEnabled(bool enabled) override { save_.SetIsVibrationEnabled(enabled); }

 private:
  Save::VibrationSave& save_;
};

// Joins two records behind one interface: the active input comes from one, the binding overrides
// from the other.
class InputSaveSettings final : public Input::IInputSettings {
 public:
  InputSaveSettings(Save::InputSave& input, Save::InputBindingsSave& bindings) : input_(input), bindings_(bindings) {}
  int32_t ActiveInput() const override { return static_cast<int32_t>(input_.ActiveInput()); }
  // The cast checks nothing, so a number that matches no InputType is stored as it is.
  void SetActiveInput(int32_t type) override { input_.SetActiveInput(static_cast<Input::InputType>(type)); }
  // Returns a copy, so editing the result does not change the record; SetBindingOverrides does.
  std::string BindingOverrides() const override { return bindings_.bindingOverrides; }
  void SetBindingOverrides(std::string json) override { bindings_.bindingOverrides = std::move(json); }

 private:
  Save::InputSave& input_;
  Save::InputBindingsSave& bindings_;
};

}  // namespace Brannoch
