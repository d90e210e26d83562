// The UI's per-frame cost for a settings-like window (a title, a scroll list
// of twenty rows with a label and a toggle each, a back button): layout,
// drawing lists and quads, with the event system reading a still pointer or
// scrolling the list every frame. Prints the heap allocations per frame in
// steady state (0 expected). The laid-out variants place the rows with a
// column group and size the list with a fitter: still, and with one row
// changing its height every frame (a layout pass each frame).
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace Engine::UI;

// Gives every character the same advance from plain arithmetic, so text costs don't depend on a
// font file or on rasterising. At size 20 a glyph advances 11 and has a 10 by 14 quad, and a line
// is 24 high.
class MonoFont final : public IFont {
 public:
  bool Glyph(char32_t cp, int size, GlyphInfo& out) override {
    const float s = static_cast<float>(size);
    out.advance = s * 0.55f;
    // A space still advances the pen but gets an empty rectangle.
    out.quad = cp == U' ' ? Engine::Rect{} : Engine::Rect{0, 0, s * 0.5f, s * 0.7f};
    return true;
  }
  float Ascent(int size) override { return static_cast<float>(size) * 0.8f; }
  float Descent(int size) override { return static_cast<float>(size) * 0.2f; }
  float LineHeight(int size) override { return static_cast<float>(size) * 1.2f; }
};

// Makes one UI object under the parent, or at the root when parent is null. Where the two anchors
// differ on an axis, the size there is relative to the span between them, which is why callers
// pass negative sizes as insets.
RectTransform* Rect(Engine::World& world, Engine::GameObject* parent, Engine::Vec2 amin, Engine::Vec2 amax,
                    Engine::Vec2 pivot, Engine::Vec2 pos, Engine::Vec2 size) {
  Engine::GameObject* o = world.CreateGameObject("ui");
  if (parent != nullptr) o->GetTransform().SetParent(&parent->GetTransform(), false);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(amin, amax);
  r->SetPivot(pivot);
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta(size);
  return r;
}

// Pointers into the built tree, whose objects belong to the world, so they must not be used after
// it is gone. firstRow stays null unless the window is built grouped.
struct Window {
  ScrollRect* list = nullptr;
  LayoutElement* firstRow = nullptr;
};

Window Build(Engine::World& world, bool grouped) {
  Window w;
  Engine::GameObject* canvas = world.CreateGameObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  Engine::GameObject* panel =
      &Rect(world, canvas, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {980, -80})->GetGameObject();
  panel->AddComponent<Image>();
  Text* title =
      Rect(world, panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-48, 96})->GetGameObject().AddComponent<Text>();
  title->SetText("Settings");
  // The list leaves room for its neighbours: 290 less than the panel's height and shifted up by 5
  // gives margins of 140 above and 150 below. The title ends 124 from the top and the button 116
  // from the bottom.
  Engine::GameObject* view = &Rect(world, panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 5}, {-48, -290})->GetGameObject();
  view->AddComponent<Image>();
  view->AddComponent<RectMask>();
  w.list = view->AddComponent<ScrollRect>();
  // Twenty rows of 96 with a gap of 8 after each, plus 8 above the first, make 2088. Change this
  // together with the row offsets below.
  RectTransform* content = Rect(world, view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 20 * 104 + 8});
  w.list->content = content;
  // The group arrives at the same height as the fixed layout: 16 of padding, 20 rows of 96 and 19
  // gaps of 8 make 2088. The plain and laid-out variants therefore show the same window and can be
  // compared.
  if (grouped) {
    auto* column = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {8, 8, 8, 8};
    column->spacing = 8;
    // Rows keep their preferred height instead of being stretched over spare space.
    column->childForceExpandHeight = false;
    content->GetGameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  }
  for (int i = 0; i < 20; ++i) {
    // Row 0 starts 8 below the top and row 19 at 1984, ending at 2080. The width of -16 leaves 8
    // on either side.
    Engine::GameObject* row =
        &Rect(world, &content->GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -8.0f - 104.0f * i}, {-16, 96})
             ->GetGameObject();
    row->AddComponent<Image>();
    row->AddComponent<Toggle>();
    if (grouped) {
      // The element carries the height that the column group works from. The first one is kept so
      // that RunFrames can change it.
      auto* element = row->AddComponent<LayoutElement>();
      element->preferredHeight = 96;
      if (i == 0) w.firstRow = element;
    }
    Text* label = Rect(world, row, {0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0})->GetGameObject().AddComponent<Text>();
    label->SetText("Setting number " + std::to_string(i + 1));
    label->alignment = TextAnchor::MiddleLeft;
    Rect(world, row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-32, 0}, {52, 52})->GetGameObject().AddComponent<Image>();
  }
  Engine::GameObject* back = &Rect(world, panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 28}, {360, 88})->GetGameObject();
  back->AddComponent<Image>();
  back->AddComponent<Button>();
  world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  return w;
}

// Relayout needs a grouped window, since only there is a first row recorded to resize.
enum class Motion { Still, Scrolling, Relayout };

// Builds a fresh world, warms it up, then times whole frames. The font and the input are declared
// ahead of the inner block so that they outlive the world using them.
void RunFrames(benchmark::State& state, Motion motion, bool grouped) {
  Engine::Log::SetStderrEnabled(false);
  MonoFont font;
  Fonts::SetResolver([&font](std::string_view) -> IFont* { return &font; });
  Screen::Set({1280, 720});
  ScriptedUIInput input;
  // The pointer rests at the centre of the 1280x720 screen, over the list, with no button held, so
  // wheel movement is aimed at the list.
  input.Mouse({640, 360}, false);
  // Reserved up front so that growing this vector doesn't show up in the allocation count.
  input.pointers.reserve(4);
  {
    auto game = Bench::MakeBenchWorld();
    EventSystem::SetDefaultInput(&input);  // after the builder set the devices' input
    Engine::World& world = game->World();
    Window window = Build(world, grouped);
    // These frames and the explicit refresh and mesh build let buffers reach their size before the
    // counters are read, so set-up isn't charged to the measured frames.
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
    UISystem& ui = UISystem::Instance();
    ui.Refresh();
    ui.BuildMeshes();
    const uint64_t before = Bench::Allocations();
    const uint64_t passesBefore = LayoutPassCount();
    int64_t frames = 0;
    float direction = -1.0f;
    for (auto _ : state) {
      if (motion == Motion::Relayout && window.firstRow != nullptr) {
        // Warm-up leaves the row at 96, so even the first measured frame, which sets 120, is a
        // real change. Setting an equal height would leave nothing to lay out again.
        window.firstRow->preferredHeight = frames % 2 == 0 ? 120.0f : 96.0f;
      }
      if (motion == Motion::Scrolling) {
        // The wheel takes the direction chosen in the previous frame. It flips only above 1500 or
        // below 10 and holds in between, so at y = 700 the list carries on whichever way it was
        // going.
        input.wheel = {0, direction};
        const float y = window.list->content->AnchoredPosition().y;
        if (y > 1500.0f) direction = 1.0f;
        if (y < 10.0f) direction = -1.0f;
      }
      world.Frame(1.0f / 60.0f);  // the renderer's UI pass refreshes the lists and builds the meshes
      ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["layout_passes_per_frame"] =
        static_cast<double>(LayoutPassCount() - passesBefore) / static_cast<double>(frames > 0 ? frames : 1);
    // Read while the world still exists. It is the quad count of the first sorted canvas as the
    // last frame left it, not an average.
    state.counters["quads"] =
        static_cast<double>(ui.SortedCanvases().empty() ? 0 : ui.SortedCanvases()[0]->mesh.QuadCount());
  }
  // Both globals refer to locals of this function, so they are cleared before it returns, and only
  // after the world has been destroyed.
  EventSystem::SetDefaultInput(nullptr);
  Fonts::SetResolver({});
}

void BM_SettingsWindowStill(benchmark::State& state) {
  RunFrames(state, Motion::Still, false);
}
void BM_SettingsWindowScrolling(benchmark::State& state) {
  RunFrames(state, Motion::Scrolling, false);
}
void BM_SettingsWindowLaidOutStill(benchmark::State& state) {
  RunFrames(state, Motion::Still, true);
}
void BM_SettingsWindowLaidOutScrolling(benchmark::State& state) {
  RunFrames(state, Motion::Scrolling, true);
}
// Set against the laid-out still variant, the difference is the price of a layout pass in each
// frame.
void BM_SettingsWindowLaidOutRelayoutEveryFrame(benchmark::State& state) {
  RunFrames(state, Motion::Relayout, true);
}
BENCHMARK(BM_SettingsWindowStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsWindowScrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsWindowLaidOutStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsWindowLaidOutScrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsWindowLaidOutRelayoutEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
