/*
 * Each record keeps its settings in plain fields whose initial values serve as the defaults.
 * Members hands every field to a visitor together with its name, and the getters and setters work
 * on those same fields. A set value is therefore visible to the visitor at once, with no separate
 * working copy to bring up to date.
 */
#pragma once
// The three small settings records: volumes ("Audio"), vibration
// ("Vibration") and the input device family ("Input").
#include "game/save/RecordMembers.h"
#include "game/services/input/InputType.h"

namespace Brannoch::Save {

class AudioSave final : public Record<AudioSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "AudioSave";
  float soundVolume = 1.0f;  // 0..1
  float musicVolume = 1.0f;  // 0..1

  template <class V>
  void Members(V& v) {
    v("soundVolume", soundVolume);
    v("musicVolume", musicVolume);
  }
  float SoundVolume() const { return soundVolume; }
  // Stores the value as given; keeping it within 0..1 is up to the caller.
  void SetSoundVolume(float value) { soundVolume = value; }
  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float value) { musicVolume = value; }
  // Nothing to gather: the setters already write the fields that Members visits.
  void Flush() override {}
};

class VibrationSave final : public Record<VibrationSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "VibrationSave";
  bool isVibrationEnabled = true;

  template <class V>
  void Members(V& v) {
    v("isVibrationEnabled", isVibrationEnabled);
  }
  bool IsVibrationEnabled() const { return isVibrationEnabled; }
  void SetIsVibrationEnabled(bool value) { isVibrationEnabled = value; }
  void Flush() override {}
};

class InputSave final : public Record<InputSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "InputSave";
  Input::InputType activeInput = static_cast<Input::InputType>(0);  // 0: no input chosen yet

  template <class V>
  void Members(V& v) {
    v("activeInput", activeInput);
  }
  Input::InputType ActiveInput() const { return activeInput; }
  void SetActiveInput(Input::InputType value) { activeInput = value; }
  void Flush() override {}
};

}  // namespace Brannoch::Save
