#pragma once
// The device's own vibrator. The desktop has none (the base handler does
// nothing and reports success); a phone build supplies its vibrator service
// through the bridge, which the desktop never tries to reach.
#include <cstdint>
#include <functional>
#include <memory>

namespace Brannoch::Vibration {

class SimpleVibrationHandler {
 public:
  virtual ~SimpleVibrationHandler() = default;
  virtual bool Vibrate(float /*duration*/, float /*intensity*/) { return true; }
};

// Makes the device's vibrator handler. A phone platform layer registers one
// in the world's services; the vibration manager asks it once, at its first
// start, and owns what it makes. The desktop registers none.
class IVibrationHandlerFactory {
 public:
  virtual ~IVibrationHandlerFactory() = default;
  // Null keeps the silent base handler.
  virtual std::unique_ptr<SimpleVibrationHandler> MakeHandler() = 0;
};

// The phone's vibrator service, reached through the platform's bridge.
struct PhoneVibratorBridge {
  int32_t sdkVersion = 0;
  std::function<void(int64_t ms, int32_t amplitude)> oneShot;  // API level 26 and later
  std::function<void(int64_t ms)> vibrate;                      // older levels
};

class AndroidVibrationHandler final : public SimpleVibrationHandler {
 public:
  explicit AndroidVibrationHandler(PhoneVibratorBridge bridge) : bridge_(std::move(bridge)) {}
  bool Vibrate(float duration, float intensity) override;

  // ms = duration x 1000, truncated; out-of-range durations give 0.
  static int64_t Milliseconds(float duration);
  // 1..255 from an intensity clamped to 0..1.
  static int32_t Amplitude(float intensity);

 private:
  PhoneVibratorBridge bridge_;
};

}  // namespace Brannoch::Vibration
