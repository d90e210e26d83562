#pragma once
// The quest's three pieces of screen, as the quest manager meets them: the
// story dialog, the arrow at the screen's edge and the progress counter.
// Each is a world service its widget offers while it exists; a run without
// one simply goes without it.
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Game::Quests {

class IQuestDialog {
 public:
  virtual ~IQuestDialog() = default;
  virtual void OverrideText(const std::string& title, const std::string& body) = 0;
  // Opens the dialog; `onAccept` runs once if the player accepts.
  virtual void Show(std::function<void()> onAccept) = 0;
  virtual bool IsOpen() const = 0;
  // What the dialog's Accept button does.
  virtual void Accept() = 0;
};

class IQuestArrow {
 public:
  virtual ~IQuestArrow() = default;
  virtual void SetTarget(Engine::GameObject* target) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class IQuestProgress {
 public:
  virtual ~IQuestProgress() = default;
  virtual void ShowProgress(int32_t current, int32_t total) = 0;
  virtual void ShowComplete(int32_t total) = 0;
  virtual void Hide() = 0;
};

}  // namespace Game::Quests
