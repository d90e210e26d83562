#pragma once
// The UI's frame work: fit canvases to the screen, lay out every rect, then
// list each canvas's graphics in drawing order with what their groups and
// masks add. Pointer raycasts walk that list backwards (the last drawn is hit
// first) and the renderer draws it forwards, so what you see is what you hit.
//
// Each world has its own (a service its table owns, made on first use),
// holding that world's enabled canvases, so two worlds' UIs never lay out,
// draw or take pointers together. The event system refreshes its world's
// before its raycasts and the renderer the current world's before it draws.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIMesh.h"

namespace Engine {
class Component;
class GameObject;
class World;
}

namespace Engine::UI {

class Canvas;
class Graphic;
class RectTransform;

struct GraphicEntry {
  Graphic* graphic = nullptr;
  Rect clip;
  bool hasClip = false;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

// One canvas that sorts on its own, with its graphics in drawing order.
struct CanvasDraw {
  Canvas* canvas = nullptr;
  bool worldSpace = false;
  int sortingOrder = 0;
  uint64_t sequence = 0;
  std::vector<GraphicEntry> entries;
  UIMesh mesh;
};

struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
};

class UISystem {
 public:
  // The current world's UI. With no world at all: an empty stand-in, after
  // a warning.
  static UISystem& Instance();
  // The UI of `world`, made on first use.
  static UISystem& For(World& world);
  // The UI of the component's world; null for a component in no world.
  static UISystem* Of(const Component& component);

  // Every enabled canvas of this world (any order); Refresh sorts what it needs.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  // Called by Canvas as it is enabled and disabled; returns the canvas's enable sequence.
  uint64_t AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // Layout and drawing lists, from the current screen (UI::Screen).
  void Refresh();
  // Triangles of every listed graphic (after Refresh).
  void BuildMeshes();
  // True when Refresh ran during this frame and no listed graphic left since.
  bool IsCurrent() const;
  // The lists may name a graphic that is going away: the next reader refreshes.
  void MarkStale() { refreshed_ = false; }
  // Canvases from back to front: world-space first, then overlays by sorting order.
  const std::vector<CanvasDraw*>& SortedCanvases() const { return sorted_; }

  // Every graphic under `screenPoint` that takes pointers, topmost first;
  // the first one blocks the rest for the event system. Returns the count.
  // Refreshes first when the lists are from another frame.
  size_t Raycast(Vec2 screenPoint, std::vector<RaycastHit>& out);
  // Maps a screen point into world space for world-space canvases; without
  // one the main camera's mapping is used, and with no camera they take no pointers.
  void SetScreenToWorld(std::function<Vec2(Vec2)> fn) { screenToWorld_ = std::move(fn); }

 private:
  CanvasDraw& NextDraw(Canvas& canvas);
  uint64_t FrameNow() const;
  void Walk(GameObject& node, RectTransform* parentRect, CanvasDraw* draw, float alpha, bool blocks, const Rect* clip);

  World* world_ = nullptr;  // whose frame count says whether the lists are current
  std::vector<Canvas*> canvases_;
  uint64_t enableSequence_ = 0;
  std::vector<std::unique_ptr<CanvasDraw>> pool_;
  size_t used_ = 0;
  std::vector<CanvasDraw*> sorted_;
  std::vector<Canvas*> roots_;
  uint64_t refreshedFrame_ = 0;
  bool refreshed_ = false;
  std::function<Vec2(Vec2)> screenToWorld_;
};

}  // namespace Engine::UI
