/*
 * Rebuilds back-to-front lists of what each canvas draws, then makes meshes or answers pointer
 * queries from them. Refresh gathers the enabled root canvases, scales and fits them, and Walk
 * descends from each, settling a node's layout before recording its graphics with the alpha,
 * raycast blocking and clip they inherit. BuildMeshes and Raycast both read these lists; Raycast
 * refreshes them itself when they are out of date, while BuildMeshes relies on its caller. The
 * lists hold raw pointers, so they count as current just for the frame that built them, and
 * MarkStale ends that early.
 */
#include "engine/ui/UISystem.h"
#include "engine/ui/Lookup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/SizeLimit.h"
#include "engine/ui/UIScreen.h"

namespace Engine::UI {

UISystem& UISystem::Instance() {
  if (World* world = World::Current()) return For(*world);
  Log::Write(LogLevel::Warning, "ui.no_world", "the UI was asked for with no world alive; it has no canvases");
  // Never holds a canvas (a canvas always has a world), so nothing in it can dangle.
  static UISystem standIn;
  return standIn;
}

UISystem& UISystem::For(World& world) {
  UISystem& ui = world.Services().GetOrAdd<UISystem>();
  // GetOrAdd is not told the world, so it is set here on each call; FrameNow then counts this
  // world's frames instead of the global ones.
  ui.world_ = &world;
  return ui;
}

UISystem* UISystem::Of(const Component& component) {
  World* world = component.GetWorld();
  return world != nullptr ? &For(*world) : nullptr;
}

uint64_t UISystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas twice keeps one entry, but the call still hands out a new, higher sequence
  // number.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  return ++enableSequence_;
}

void UISystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

CanvasDraw& UISystem::NextDraw(Canvas& canvas) {
  // Draws are reused from one refresh to the next, so their entry lists keep their memory. The
  // pool holds pointers because Walk keeps a draw in hand while nested canvases may make the pool
  // grow; the draw itself must not move.
  if (used_ == pool_.size()) pool_.push_back(std::make_unique<CanvasDraw>());
  CanvasDraw& draw = *pool_[used_++];
  draw.canvas = &canvas;
  Canvas* root = canvas.RootCanvas();
  draw.worldSpace = root->renderMode == RenderMode::WorldSpace;
  draw.sortingOrder = canvas.sortingOrder;
  draw.sequence = canvas.EnableSequence();
  draw.entries.clear();
  draw.mesh.Clear();
  return draw;
}

void UISystem::Refresh() {
  refreshedFrame_ = FrameNow();
  // Set before the walk, so that a MarkStale arriving while layout runs still leaves the lists
  // stale.
  refreshed_ = true;
  used_ = 0;
  sorted_.clear();
  roots_.clear();
  // The roots are copied out first, so the walk does not iterate canvases_, which AddCanvas and
  // RemoveCanvas change.
  for (Canvas* canvas : canvases_) {
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots_.push_back(canvas);
  }
  const Vec2 screen = Screen::Get().size;
  for (Canvas* canvas : roots_) {
    if (CanvasScaler* scaler = Find<CanvasScaler>(canvas->GetGameObject());
        scaler != nullptr && scaler->IsEnabled()) {
      scaler->Apply(screen);
    }
    canvas->FitToScreen();
    Walk(canvas->GetGameObject(), nullptr, nullptr, 1.0f, true, nullptr);
  }
  for (size_t i = 0; i < used_; ++i) sorted_.push_back(pool_[i].get());
  // An insertion sort: a handful of canvases, and unlike stable_sort it needs no buffer.
  auto before = [](const CanvasDraw* a, const CanvasDraw* b) {
    // World 9, overlay 5 and overlay 0 come out as world 9, overlay 0, overlay 5. On equal orders
    // the canvas enabled earlier lies further back.
    if (a->worldSpace != b->worldSpace) return a->worldSpace;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence < b->sequence;
  };
  for (size_t i = 1; i < sorted_.size(); ++i) {
    CanvasDraw* item = sorted_[i];
    size_t j = i;
    for (; j > 0 && before(item, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = item;
  }
}

void UISystem::Walk(GameObject& node, RectTransform* parentRect, CanvasDraw* draw, float alpha, bool blocks,
                    const Rect* clip) {
  if (!node.ActiveInHierarchy()) return;
  // A nested canvas starts a list of its own just when it overrides sorting; otherwise its
  // graphics join the list of the canvas above. The draw is passed by value, so siblings after a
  // nested canvas go on in the parent's list, while alpha, blocking and clip carry into the nested
  // one.
  if (Canvas* canvas = Find<Canvas>(node); canvas != nullptr && canvas->IsEnabled() &&
                                                    (draw == nullptr || canvas->overrideSorting)) {
    draw = &NextDraw(*canvas);
  }
  if (draw == nullptr) return;
  if (SafeArea* safe = Find<SafeArea>(node); safe != nullptr && safe->IsEnabled()) safe->Fit();
  if (SizeLimit* limit = Find<SizeLimit>(node); limit != nullptr && limit->IsEnabled()) limit->Apply();
  RectTransform* rect = Find<RectTransform>(node);
  if (rect != nullptr) {
    // The walk goes top-down, so the parent is already laid out (the root climbs once).
    if (parentRect != nullptr) {
      rect->EnsureLayoutBelow(parentRect);
    } else {
      rect->EnsureLayout();
    }
    // A fitter may resize this rect; bring it up to date before the children compare against it.
    if (RunLayout(node, *rect)) rect->EnsureLayout();
  }
  if (CanvasGroup* group = Find<CanvasGroup>(node); group != nullptr && group->IsEnabled()) {
    if (group->ignoreParentGroups) {
      alpha = 1.0f;
      blocks = true;
    }
    // Group alphas multiply on the way down: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group
    // ignores its parents. Blocking, once off, stays off below until a group ignores its parents.
    alpha *= Math::Clamp01(group->alpha);
    blocks = blocks && group->blocksRaycasts;
  }
  // A node's own graphics are listed before its children are walked, so children draw over it and
  // are hit first. They take the incoming clip, so a mask on this node cuts its children and not
  // itself.
  for (const auto& component : node.Components()) {
    auto* graphic = As<Graphic>(component.get());
    if (graphic == nullptr || !graphic->IsEnabled()) continue;
    GraphicEntry entry;
    entry.graphic = graphic;
    entry.alpha = alpha;
    entry.blocksRaycasts = blocks;
    if (clip != nullptr) {
      // Copied, because the rect behind the pointer lives on the stack of a Walk call further up
      // and is gone once that call returns.
      entry.clip = *clip;
      entry.hasClip = true;
    }
    draw->entries.push_back(entry);
  }
  Rect childClip;
  const Rect* passClip = clip;
  if (RectMask* mask = Find<RectMask>(node); mask != nullptr && mask->IsEnabled() && rect != nullptr) {
    childClip = mask->ClipRect(*rect);
    if (clip != nullptr) {
      // Nested masks intersect: a clip from 0 to 100 and a mask from 80 to 150 leave 80 to 100.
      // Masks that do not meet give zero width or height instead of a negative one, and
      // BuildMeshes skips what lies under them.
      const float x0 = std::max(childClip.x, clip->x), y0 = std::max(childClip.y, clip->y);
      const float x1 = std::min(childClip.XMax(), clip->XMax()), y1 = std::min(childClip.YMax(), clip->YMax());
      childClip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    passClip = &childClip;
  }
  for (Transform* child : node.GetTransform().Children()) {
    Walk(child->GetGameObject(), rect, draw, alpha, blocks, passClip);
  }
}

uint64_t UISystem::FrameNow() const { return world_ != nullptr ? world_->GetTime().frameCount : Time::FrameCount(); }

bool UISystem::IsCurrent() const { return refreshed_ && refreshedFrame_ == FrameNow(); }

void UISystem::BuildMeshes() {
  for (CanvasDraw* draw : sorted_) {
    draw->mesh.Clear();
    for (const GraphicEntry& entry : draw->entries) {
      DrawState state;
      state.alpha = entry.alpha;
      state.clip = entry.hasClip ? &entry.clip : nullptr;
      if (entry.hasClip && (entry.clip.width <= 0.0f || entry.clip.height <= 0.0f)) continue;
      entry.graphic->PopulateMesh(draw->mesh, state);
    }
  }
}

size_t UISystem::Raycast(Vec2 screenPoint, std::vector<RaycastHit>& out) {
  // Lists from an earlier frame may name graphics destroyed since.
  if (!IsCurrent()) Refresh();
  out.clear();
  for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
    const CanvasDraw& draw = **it;
    Vec2 point = screenPoint;
    if (draw.worldSpace) {
      // An installed mapping goes before the camera and gets the point unflipped.
      if (screenToWorld_) {
        point = screenToWorld_(screenPoint);
      } else if (const Camera* camera = Camera::Main()) {
        // The main camera draws world-space canvases; its screen runs y down.
        point = camera->ScreenToWorld({screenPoint.x, Screen::Get().size.y - screenPoint.y});
      } else {
        continue;
      }
    }
    for (auto e = draw.entries.rbegin(); e != draw.entries.rend(); ++e) {
      if (!e->graphic->raycastTarget || !e->blocksRaycasts) continue;
      if (e->hasClip && !e->clip.Contains(point)) continue;
      if (!e->graphic->HitTest(point)) continue;
      out.push_back({e->graphic, &e->graphic->GetGameObject(), draw.canvas});
    }
  }
  return out.size();
}

}  // namespace Engine::UI
