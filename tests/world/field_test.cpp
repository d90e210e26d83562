// The endless field under a moving hero: chunks laid around the view and
// recycled as it moves on (rows stay as long as each other, the left column
// goes once both its corner chunks are out of view, nothing new is made once
// the pools are warm), props rolled again on each recycled chunk, the prop
// table's chances, the fallback chunk template, broken templates, a hero who
// jumps far away; and the boss fences the field manager prepares, spawns and
// removes, with position checks that ignore the fence when asked to.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/bosses/BossTrack.h"
#include "game/bosses/BossfightData.h"
#include "game/bosses/CircleFenceBehavior.h"
#include "game/core/CameraManager.h"
#include "game/core/StageData.h"
#include "game/field/EndlessFieldBehavior.h"
#include "game/field/PropBehavior.h"
#include "game/field/StageChunkBehavior.h"
#include "game/field/StageFieldData.h"
#include "game/field/StageFieldManager.h"
#include "game/services/easing/EasingManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::CameraManager;
using Brannoch::EndlessFieldBehavior;
using Brannoch::PropBehavior;
using Brannoch::StageChunkBehavior;
using Brannoch::StageFieldManager;
using Brannoch::Bossfight::BossType;
using Engine::Vec2;

// Walks its object at a fixed speed in Update, as the player does.
class Walker : public Engine::Behaviour {
  ENGINE_COMPONENT(Walker)

 public:
  Vec2 velocity;
  void Update() override {
    const Engine::Vec3 p = GetTransform().Position();
    // The step is fixed instead of read from a clock, so the distance walked depends on the frame
    // count alone: 6 units a second is 0.1 a frame, and the slack in the grid checks is based on
    // that.
    const float dt = 1.0f / 60.0f;
    GetTransform().SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  }
};

constexpr float CHUNK = 4.0f;  // world units; the view at size 5 on 16:9 is 17.8 x 10

class FieldTest : public Testing::WorldTest {
 protected:
  FieldTest() {
    Make("Easing")->AddComponent<Brannoch::Easing::EasingManager>();
    hero = Make("Hero");
    walker = hero->AddComponent<Walker>();
    Engine::GameObject* cameraObject = Make("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = 5.0f;
    cameraObject->AddComponent<CameraManager>()->target = hero;
    chunkTemplate = ChunkTemplate("Chunk", {CHUNK, CHUNK});
    propTemplate = PropTemplate("Flower");
    manager = Make("Field")->AddComponent<StageFieldManager>();
    stage.stageFieldData = Engine::AssetRef<Brannoch::StageFieldData>("field/test.json", &fieldData);
    stage.spawnProp = true;
    Step();  // the camera takes its offset to the hero
  }

  // Templates are inactive objects of the scene: the pools clone them.
  Engine::GameObject* ChunkTemplate(const std::string& name, Vec2 size) {
    Engine::GameObject* go = Make(name);
    auto* ground = go->AddComponent<Engine::SpriteRenderer>();
    ground->drawMode = Engine::SpriteDrawMode::Tiled;
    ground->size = size;
    // The chunk takes its size from this sprite, which is why a template with a {0, 0} sprite is
    // turned down in the test of broken templates.
    go->AddComponent<StageChunkBehavior>()->sprite = ground;
    go->SetActive(false);
    return go;
  }
  Engine::GameObject* PropTemplate(const std::string& name) {
    Engine::GameObject* go = Make(name);
    auto* look = go->AddComponent<Engine::SpriteRenderer>();
    auto* prop = go->AddComponent<PropBehavior>();
    prop->sprite = look;
    // The dissolve test is timed against this: it looks at 0.15 s, halfway, and again at 0.45 s,
    // when the prop must be gone.
    prop->dissolveSettings.duration = 0.3f;
    go->SetActive(false);
    return go;
  }
  // Replaces the whole list. A null pointer is passed on as an entry, which the field treats as a
  // broken template, unlike an empty list.
  void UseChunks(std::vector<Engine::GameObject*> templates) {
    fieldData.backgroundPrefabs.clear();
    for (Engine::GameObject* t : templates) fieldData.backgroundPrefabs.emplace_back(t);
  }
  // Appends a row, so a test that loops over cases has to clear propChances first. The chance is
  // in percent: at 100 a chunk that rolls props gets at least one, at 0 it gets none.
  void AddPropRow(float chance, int maxAmount) {
    fieldData.propChances.push_back({.prefab = propTemplate, .maxAmount = maxAmount, .chance = chance});
  }
  // Uses the plain chunk only if the test has named no template, neither in the list nor as the
  // obsolete one, so the fallback test keeps its set-up. It may be called again within a test:
  // Init then replaces the field.
  void Start() {
    if (fieldData.backgroundPrefabs.empty() && !fieldData.obsoleteBackgroundPrefab) UseChunks({chunkTemplate});
    manager->Init(stage, nullptr);
  }
  // The cast is unchecked and relies on the stage keeping a type that gives an endless field. The
  // field is fetched from the manager at each call, so the answer is right after a second Init; a
  // reference should not be kept across one.
  const EndlessFieldBehavior& Field() const { return static_cast<const EndlessFieldBehavior&>(*manager->Field()); }

  // Every chunk object the field has made, in use or not.
  size_t ChunksMade() const {
    std::vector<StageChunkBehavior*> all;
    manager->GetGameObject().GetComponentsInChildren(all, true);
    return all.size();
  }
  size_t PropsMade() const {
    std::vector<PropBehavior*> all;
    manager->GetGameObject().GetComponentsInChildren(all, true);
    return all.size();
  }

  // Rows equally long, chunks edge to edge, and the view covered but for
  // what the camera moved after the field's update this frame (`slack`).
  void ExpectWholeGrid(float slack) const {
    const auto& rows = Field().Chunks();
    // A failed ASSERT leaves this helper only, and the calling test goes on; in here it keeps the
    // loops from reading rows or chunks that are not there.
    ASSERT_FALSE(rows.empty());
    const size_t columns = rows.front().size();
    ASSERT_GT(columns, 0u);
    for (size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(rows[r].size(), columns) << "row " << r;
      for (size_t c = 0; c < columns; ++c) {
        const StageChunkBehavior* chunk = rows[r][c].Get();
        ASSERT_NE(chunk, nullptr);
        ASSERT_TRUE(chunk->GetGameObject().ActiveSelf());
        const Vec2 origin = rows[0][0]->Position();
        EXPECT_NEAR(chunk->Position().x, origin.x + CHUNK * static_cast<float>(c), 1e-3f);
        EXPECT_NEAR(chunk->Position().y, origin.y - CHUNK * static_cast<float>(r), 1e-3f);
      }
    }
    // Two opposite corner chunks are enough here, because the loop has shown that the rows form a
    // full rectangle without gaps.
    EXPECT_LE(rows.front().front()->LeftBound(), CameraManager::LeftBound() + slack);
    EXPECT_GE(rows.front().front()->TopBound(), CameraManager::TopBound() - slack);
    EXPECT_GE(rows.back().back()->RightBound(), CameraManager::RightBound() - slack);
    EXPECT_LE(rows.back().back()->BottomBound(), CameraManager::BottomBound() + slack);
  }

  Engine::GameObject* hero = nullptr;
  Walker* walker = nullptr;
  Engine::GameObject* chunkTemplate = nullptr;
  Engine::GameObject* propTemplate = nullptr;
  StageFieldManager* manager = nullptr;
  Brannoch::StageFieldData fieldData;
  Brannoch::StageData stage;
};

TEST_F(FieldTest, StartsWithOneBareChunkAndCoversTheViewFromTheNextFrames) {
  // At 100 percent an ordinary chunk would get a prop, so an empty first chunk shows the rule for
  // the start and not a lucky roll.
  AddPropRow(100, 1);
  Start();
  ASSERT_EQ(Field().RowCount(), 1u);
  ASSERT_EQ(Field().ColumnCount(), 1u);
  // The raw pointer is used again 31 frames later. That works because the hero stands still, so
  // the middle chunk stays in view and is not recycled.
  const StageChunkBehavior* first = Field().Chunks()[0][0].Get();
  EXPECT_EQ(first->Position().x, 0.0f);
  EXPECT_TRUE(first->Props().empty()) << "the hero starts on clear ground";
  Step();
  EXPECT_EQ(Field().RowCount(), 1u) << "the frame of Init waits for the camera";
  Step(30);
  ExpectWholeGrid(0.0f);
  // 10 units of view over 4-unit chunks centred on 0: rows from y = 6 down to -6.
  EXPECT_EQ(Field().RowCount(), 3u);
  // The view is about 17.8 wide, 8.9 to each side. Three columns reach from -6 to 6, which is too
  // little; five reach from -10 to 10.
  EXPECT_EQ(Field().ColumnCount(), 5u);
  EXPECT_TRUE(first->Props().empty());
}

TEST_F(FieldTest, WalkingRightRecyclesTheLeftColumnAndRerollsProps) {
  AddPropRow(100, 1);
  Start();
  Step(30);
  const size_t rows = Field().RowCount();
  walker->velocity = {6.0f, 0.0f};
  Step(60);  // warm: every pool has what a covered view needs
  const size_t chunksMade = ChunksMade();
  const size_t propsMade = PropsMade();
  int columnsRecycled = 0;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    // What the next frame's field update will see: the camera as this frame left it.
    const auto& grid = Field().Chunks();
    const bool leftGone = !grid.front().front()->IsVisible() && !grid.back().front()->IsVisible();
    // Chunks are compared by address, not by position: a recycled chunk is the same object
    // standing elsewhere, so its absence from the left column is the sign that it was moved.
    std::set<const StageChunkBehavior*> left;
    for (const auto& row : grid) left.insert(row.front().Get());
    Step();
    SCOPED_TRACE(frame);
    ASSERT_EQ(Field().RowCount(), rows) << "walking sideways never adds or drops a row";
    // The camera moves after the field's update, so the grid may trail the view by one frame of
    // walking, 6 / 60 = 0.1 units; the other 0.01 leaves room for rounding.
    ExpectWholeGrid(0.11f);
    std::set<const StageChunkBehavior*> nowLeft;
    for (const auto& row : Field().Chunks()) nowLeft.insert(row.front().Get());
    if (leftGone) {
      ++columnsRecycled;
      for (const StageChunkBehavior* chunk : left) {
        EXPECT_EQ(nowLeft.count(chunk), 0u) << "an off-screen left column is recycled at once";
      }
    } else {
      EXPECT_EQ(left, nowLeft) << "a left column still in view stays";
    }
  }
  // 120 units walked past 4-unit columns.
  EXPECT_GE(columnsRecycled, 28);
  EXPECT_EQ(ChunksMade(), chunksMade) << "recycled, not made again";
  // One prop a chunk: never more props than chunks (the bare first chunk made room for one more).
  EXPECT_LE(PropsMade(), chunksMade);
  EXPECT_LE(PropsMade(), propsMade + 1);
  // Each chunk carries exactly its one prop, placed on it where it stands now.
  for (const auto& row : Field().Chunks()) {
    for (const auto& ref : row) {
      const StageChunkBehavior* chunk = ref.Get();
      // The walk is far longer than the view is wide, so the bare chunk of the start has been
      // recycled by now and carries a prop like the others.
      ASSERT_EQ(chunk->Props().size(), 1u);
      const PropBehavior* prop = chunk->Props()[0].Get();
      ASSERT_NE(prop, nullptr);
      EXPECT_TRUE(prop->GetGameObject().ActiveSelf());
      const Vec2 p = prop->GetTransform().Position().XY();
      EXPECT_GE(p.x, chunk->LeftBound());
      EXPECT_LE(p.x, chunk->RightBound());
      EXPECT_GE(p.y, chunk->BottomBound());
      EXPECT_LE(p.y, chunk->TopBound());
    }
  }
}

// Runs a fresh field for each row of the table and gathers the prop counts that turn up. The range
// checks catch a count outside the limits, and the size of the set catches one that is missing:
// for one to three props it must hold 3 values.
TEST_F(FieldTest, ThePropTableDecidesHowManyPropsANewChunkGets) {
  struct Case {
    const char* name;
    float chance;
    int maxAmount;
    size_t least, most;
  };
  const Case cases[] = {
      {"chance 0 never", 0.0f, 5, 0, 0},
      {"chance 100, one at most: always exactly one", 100.0f, 1, 1, 1},
      {"chance 100, up to three", 100.0f, 3, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Table rows and the hero's position carry over from the previous case, so both are put back
    // before Start lays a new field.
    fieldData.propChances.clear();
    AddPropRow(c.chance, c.maxAmount);
    hero->GetTransform().SetPosition({0, 0, 0});
    walker->velocity = {4.0f, 3.0f};
    Start();
    std::set<size_t> seen;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      Step();
      const auto& grid = Field().Chunks();
      for (const auto& row : grid) {
        for (const auto& ref : row) {
          const StageChunkBehavior* chunk = ref.Get();
          // The chunk laid by Init has no props whatever the table says, and its 0 would break the
          // lower limit of 1.
          if (chunk->Position().x == 0.0f && chunk->Position().y == 0.0f) continue;  // the bare first chunk
          const size_t n = chunk->Props().size();
          ASSERT_GE(n, c.least);
          ASSERT_LE(n, c.most);
          seen.insert(n);
        }
      }
    }
    EXPECT_EQ(seen.size(), c.most - c.least + 1) << "every count in the range comes up";
    walker->velocity = {};
  }
}

TEST_F(FieldTest, AnEmptyTemplateListFallsBackToTheObsoleteTemplate) {
  Engine::GameObject* old = ChunkTemplate("Old Chunk", {CHUNK, CHUNK});
  fieldData.obsoleteBackgroundPrefab = old;
  fieldData.backgroundPrefabs.clear();
  const auto templates = fieldData.GetBackgroundPrefabs();
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(templates[0].Get(), old);
  UseChunks({chunkTemplate});
  EXPECT_EQ(fieldData.GetBackgroundPrefabs()[0].Get(), chunkTemplate) << "a listed template wins";

  fieldData.backgroundPrefabs.clear();
  Start();
  Step(30);
  ExpectWholeGrid(0.0f);
  for (const auto& row : Field().Chunks()) {
    for (const auto& chunk : row) EXPECT_EQ(chunk->GetGameObject().Name(), "Old Chunk");
  }
}

TEST_F(FieldTest, BrokenChunkTemplatesLeaveTheGroundEmptyWithoutACrash) {
  struct Case {
    const char* name;
    std::vector<Engine::GameObject*> templates;
    int skipped;
  };
  Engine::GameObject* bare = Make("No Chunk Behaviour");
  bare->SetActive(false);
  Engine::GameObject* flat = ChunkTemplate("No Size", {0, 0});
  // The null entry still makes a list of one, so Start does not fill in the standard chunk, and
  // the field has to cope with a template that is not there.
  const Case cases[] = {
      {"no StageChunkBehavior", {bare}, 1},
      {"a sprite of no size", {flat}, 1},
      {"no template at all", {nullptr}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    UseChunks(c.templates);
    Start();
    Step(10);
    // The counts are for the whole case, ten frames included: one entry for the broken template
    // and one for having no chunks to lay, not a fresh pair each frame.
    EXPECT_EQ(logs.Count("field.bad_chunk_template"), c.skipped);
    EXPECT_EQ(logs.Count("field.no_chunks"), 1);
    EXPECT_EQ(Field().RowCount(), 0u);
  }
  // One usable template beside a broken one is enough.
  logs.Clear();
  UseChunks({bare, chunkTemplate});
  Start();
  Step(30);
  EXPECT_EQ(logs.Count("field.bad_chunk_template"), 1);
  ExpectWholeGrid(0.0f);
}

TEST_F(FieldTest, AHeroWhoJumpsFarAwayGetsAFreshFieldAroundHim) {
  Start();
  Step(30);
  const size_t made = ChunksMade();
  // The jump is many times the size of the view, so no old chunk is still in place. The number of
  // chunks made can only stay the same if the old ones go back to the pool before new ones are
  // taken.
  hero->GetTransform().SetPosition({500, -300, 0});
  Step(30);
  ExpectWholeGrid(0.0f);
  EXPECT_NEAR(CameraManager::Position().x, 500.0f, 1e-3f);
  EXPECT_EQ(ChunksMade(), made) << "the old chunks were recycled into the new place";
}

TEST_F(FieldTest, ASecondInitReplacesTheFieldInsteadOfPilingAnotherOnIt) {
  AddPropRow(100, 1);
  Start();
  Step(30);
  const size_t chunks = ChunksMade(), props = PropsMade();
  // ChunksMade and PropsMade look at the children of the manager's object, inactive ones too, so a
  // first field left behind there would raise the counts.
  Start();
  Step(30);
  ExpectWholeGrid(0.0f);
  EXPECT_EQ(ChunksMade(), chunks);
  EXPECT_EQ(PropsMade(), props);
}

TEST_F(FieldTest, AStageWithoutFieldDataIsLoggedAndAnswersAsAnOpenField) {
  stage.stageFieldData = {};
  manager->Init(stage, nullptr);
  EXPECT_EQ(logs.Count("field.no_data"), 1);
  Step(5);
  EXPECT_TRUE(manager->ValidatePosition({1e6f, -1e6f}, {}, true));
  float d = -1.0f;
  EXPECT_FALSE(manager->IsPointOutsideFieldRight({1e6f, 0}, d));
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(manager->GetIntersectionPoint({0, 0}, {3, 4}, 0.5f, true).x, 3.0f);
}

// ---------------------------------------------------------------- fences

class FieldFenceTest : public FieldTest {
 protected:
  // Runs after the FieldTest constructor, so manager and stage are there to be wired. No fence is
  // prepared yet: Init does that in Start, from the database and the timeline, so both must be
  // complete by then.
  FieldFenceTest() {
    post = Make("Post");
    post->SetActive(false);
    Engine::GameObject* fenceTemplate = Make("Circle Fence");
    auto* circle = fenceTemplate->AddComponent<Brannoch::CircleFenceBehavior>();
    circle->radius = 5.0f;
    circle->linkDistance = 1.0f;
    circle->fenceLink = post;
    fenceTemplate->SetActive(false);
    bossfights.bossfights.push_back({.bossType = BossType::MegaSlime, .displayName = "Mega Slime",
                                     .fencePrefab = fenceTemplate});
    bossfights.bossfights.push_back({.bossType = BossType::Crab, .displayName = "Crab"});  // no fence template
    manager->bossfightDatabase = Engine::AssetRef<Brannoch::Bossfight::BossfightDatabase>("bosses/test.json", &bossfights);

    auto track = std::make_unique<Brannoch::Bossfight::BossTrack>();
    // Three clips for two kinds: the repeated MegaSlime shows that fences are prepared by kind and
    // not by clip, and Crab stands for a kind without a fence template.
    for (BossType type : {BossType::MegaSlime, BossType::Crab, BossType::MegaSlime}) {
      auto clip = std::make_unique<Brannoch::Bossfight::Boss>();
      clip->bossType = type;
      track->clips.push_back(std::move(clip));
    }
    timeline.tracks.push_back(std::move(track));
    stage.timeline = Engine::AssetRef<Engine::TimelineAsset>("stages/test.json", &timeline);
  }

  Engine::GameObject* post = nullptr;
  Brannoch::Bossfight::BossfightDatabase bossfights;
  Engine::TimelineAsset timeline;
};

TEST_F(FieldFenceTest, OneFencePerBossKindIsPreparedAndKeptInactive) {
  Start();
  Brannoch::BossFenceBehavior* fence = manager->PreparedFence(BossType::MegaSlime);
  ASSERT_NE(fence, nullptr);
  EXPECT_FALSE(fence->GetGameObject().ActiveSelf());
  // The circumference is about 31.4, rounded up to 32 posts, so they stand slightly closer
  // together than the link distance of 1.
  EXPECT_EQ(fence->FencePoolSize(), 32) << "ceil(2 pi 5 / 1)";
  EXPECT_EQ(manager->PreparedFence(BossType::Crab), nullptr);
  EXPECT_EQ(logs.Count("field.no_fence"), 1) << "the second MegaSlime clip reuses the first fence";
  EXPECT_EQ(manager->Fence(), nullptr);
}

TEST_F(FieldFenceTest, TheFenceClosesAroundTheHeroPlusTheBossOffset) {
  Start();
  hero->GetTransform().SetPosition({3, 4, 0});
  Step(2);
  // The centre is the hero plus the offset, (3, 4) + (0, 1.5) = (3, 5.5), so with radius 5 the
  // first post stands at y = 10.5.
  const Vec2 centre = manager->SpawnFence(BossType::MegaSlime, {0, 1.5f});
  EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 5.5f, 1e-4f);
  Brannoch::BossFenceBehavior* fence = manager->Fence();
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(fence->Center().x, centre.x);
  const auto& posts = fence->FenceLinks();
  ASSERT_EQ(posts.size(), 32u);
  const Vec2 first = posts[0]->GetTransform().Position().XY();
  EXPECT_NEAR(first.x, 3.0f, 1e-4f) << "the first post is straight above the centre";
  EXPECT_NEAR(first.y, 10.5f, 1e-4f);
  EXPECT_LT(posts[1]->GetTransform().Position().x, 3.0f) << "then counter-clockwise";
  for (const auto& p : posts) EXPECT_TRUE(p->ActiveSelf());

  manager->RemoveFence();
  EXPECT_EQ(manager->Fence(), nullptr);
  for (const auto& p : posts) {
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->ActiveSelf()) << "posts go back to their pool";
  }
  EXPECT_TRUE(fence->FenceLinks().empty());
}

TEST_F(FieldFenceTest, PositionChecksUseTheFenceOnlyWhenAskedTo) {
  Start();
  Step(2);
  struct Case {
    const char* name;
    Vec2 position, offset;
    bool withFence;
    bool fenceUp;
    bool expected;
  };
  // The fence is centred on (0, 0) with radius 5.
  const Case cases[] = {
      {"no fence: anywhere", {40, 0}, {}, true, false, true},
      {"inside the fence", {2, 2}, {}, true, true, true},
      {"exactly on the radius is outside", {5, 0}, {}, true, true, false},
      {"outside the fence", {7, 0}, {}, true, true, false},
      {"outside, but the fence is not asked", {7, 0}, {}, false, true, true},
      {"the mover's extent shrinks the circle", {4.5f, 0}, {1.0f, 0.5f}, true, true, false},
      {"inside even with its extent", {3.5f, 0}, {1.0f, 0.5f}, true, true, true},
  };
  // The cases share one fence and their order counts: the first runs with none up, the next spawns
  // it, and it stays up for the checks after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fenceUp && manager->Fence() == nullptr) manager->SpawnFence(BossType::MegaSlime, {});
    if (!c.fenceUp) manager->RemoveFence();
    // The offset (1, 0.5) narrows the circle of 5 enough to put 4.5 out but leave 3.5 in. The
    // comparison is strict: a distance of exactly 5 is outside, unlike the inclusive edges of the
    // corridors and the rect arena.
    EXPECT_EQ(manager->ValidatePosition(c.position, c.offset, c.withFence), c.expected);
  }
  // The way out of the arena: where the ray leaves the circle, or the end itself without a fence.
  const Vec2 out = manager->GetIntersectionPoint({0, 0}, {1, 0}, 1.0f, true);
  // The end point (1, 0) serves as a direction here: the ray runs on past it to the circle,
  // narrowed by the extent of 1, so 5 - 1 = 4. With the fence left out, the end point itself comes
  // back.
  EXPECT_NEAR(out.x, 4.0f, 1e-4f);
  EXPECT_NEAR(out.y, 0.0f, 1e-4f);
  EXPECT_EQ(manager->GetIntersectionPoint({0, 0}, {1, 0}, 1.0f, false).x, 1.0f);
}

TEST_F(FieldFenceTest, ABossKindWithoutAFenceFightsInTheOpen) {
  Start();
  hero->GetTransform().SetPosition({-2, 1, 0});
  Step(2);
  const Vec2 centre = manager->SpawnFence(BossType::Crab, {1, 1});
  EXPECT_NEAR(centre.x, -1.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
  EXPECT_EQ(manager->Fence(), nullptr);
  EXPECT_EQ(logs.Count("field.fence_not_prepared"), 1);
  EXPECT_TRUE(manager->ValidatePosition({100, 100}, {}, true));
  manager->RemoveFence();  // nothing up: nothing happens
}

TEST_F(FieldFenceTest, PropsInsideTheArenaDissolveAndTheRestStay) {
  AddPropRow(100, 3);
  Start();
  walker->velocity = {6.0f, 0.0f};
  StepSeconds(3.0f);  // the bare first chunk is behind: props all around
  walker->velocity = {};
  Step(2);
  std::vector<PropBehavior*> inside, outside;
  manager->SpawnFence(BossType::MegaSlime, {});
  const Brannoch::BossFenceBehavior& fence = *manager->Fence();
  for (const auto& row : Field().Chunks()) {
    for (const auto& chunk : row) {
      for (const auto& prop : chunk->Props()) {
        (fence.ValidatePosition(prop->GetTransform().Position().XY(), {}) ? inside : outside).push_back(prop.Get());
      }
    }
  }
  // With either group empty, the loops below would pass without checking a thing.
  ASSERT_FALSE(inside.empty());
  ASSERT_FALSE(outside.empty());
  // The props are clones of one template and share its material, so the one read from the first
  // speaks for the rest. Each must dissolve on a copy, or the props outside would fade along with
  // it.
  const Engine::Material* shared = inside[0]->sprite->SharedMaterial().get();
  manager->RemovePropFromFence();
  for (PropBehavior* p : inside) {
    EXPECT_TRUE(p->IsDissolving());
    EXPECT_NE(p->sprite->CurrentMaterial().get(), shared) << "melts on its own copy";
  }
  StepSeconds(0.15f);
  EXPECT_GT(inside[0]->sprite->CurrentMaterial()->Disolve(), 0.1f);
  EXPECT_TRUE(inside[0]->GetGameObject().ActiveSelf());
  StepSeconds(0.3f);
  for (PropBehavior* p : inside) {
    EXPECT_FALSE(p->GetGameObject().ActiveSelf()) << "gone, and back in its pool";
    // The shared material is back, so a prop taken from the pool again looks whole and not
    // dissolved.
    EXPECT_EQ(p->sprite->CurrentMaterial().get(), shared);
  }
  // The hero stands still during the dissolve, so no chunk is recycled and an outside prop has no
  // other reason to go inactive.
  for (PropBehavior* p : outside) EXPECT_TRUE(p->GetGameObject().ActiveSelf());
  for (const auto& row : Field().Chunks()) {
    for (const auto& chunk : row) {
      for (const auto& prop : chunk->Props()) {
        EXPECT_TRUE(std::find(inside.begin(), inside.end(), prop.Get()) == inside.end()) << "chunks forget them";
      }
    }
  }
}

}  // namespace

TEST_F(FieldFenceTest, RandomPointsInsideStayWithinTheShrunkenCircle) {
  Start();
  Step(2);
  // The fence is centred away from the origin, at (2, 0), so distances taken from the wrong point
  // would exceed the limit of 5 - 1 = 4.
  manager->SpawnFence(BossType::MegaSlime, {2, 0});
  const Brannoch::BossFenceBehavior& fence = *manager->Fence();
  float farthest = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const Vec2 p = fence.GetRandomPointInside(1.0f);
    const float dx = p.x - fence.Center().x, dy = p.y - fence.Center().y;
    const float d = std::sqrt(dx * dx + dy * dy);
    ASSERT_LE(d, 4.0f + 1e-4f);
    farthest = std::max(farthest, d);
  }
  // The ring between 3.8 and 4 is about a tenth of the disc's area, 1 - 0.95 * 0.95 = 0.0975, so
  // 2000 evenly spread points are practically certain to hit it.
  EXPECT_GT(farthest, 3.8f) << "the whole disc, not its middle";
}

TEST_F(FieldFenceTest, AFenceWithBadAuthoringStillWorksWithoutPosts) {
  struct Case {
    const char* name;
    float linkDistance;
    bool withLink;
    const char* logId;
    size_t posts;
  };
  // A link distance of 0 or less cannot divide a circumference; the 32 posts expected are what a
  // distance of 1 gives. Without a post template the pool size is still worked out as 32, but no
  // posts are placed.
  const Case cases[] = {
      {"a link distance of 0", 0.0f, true, "fence.bad_link_distance", 32},
      {"a negative link distance", -2.0f, true, "fence.bad_link_distance", 32},
      {"no post template", 1.0f, false, "fence.no_link", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    Engine::GameObject* go = Make("Odd Fence");
    auto* fence = go->AddComponent<Brannoch::CircleFenceBehavior>();
    fence->radius = 5.0f;
    fence->linkDistance = c.linkDistance;
    if (c.withLink) fence->fenceLink = post;
    go->SetActive(false);
    fence->Init();
    EXPECT_GE(logs.Count(c.logId), 1);
    EXPECT_EQ(fence->FencePoolSize(), 32);
    fence->SpawnFence({0, 0});
    EXPECT_EQ(fence->FenceLinks().size(), c.posts);
    // The check goes by centre and radius, so the arena holds even where no post marks its edge.
    EXPECT_TRUE(fence->ValidatePosition({1, 1}, {}));
    fence->RemoveFence();
    EXPECT_TRUE(fence->FenceLinks().empty());
  }
}

// ---------------------------------------------------------------- the shipped stage

class ShippedStageTest : public Testing::WorldTest {
 protected:
  // Points asset loading at the content directory, so the test below reads the stage and templates
  // from their JSON files instead of making them in code.
  ShippedStageTest() { world->SetContentRoot(BRANNOCH_CONTENT_DIR); }
  Engine::GameObject* Spawn(const char* path) {
    Engine::GameObject* t = world->Assets().LoadTemplate(path);
    return t != nullptr ? world->Instantiate(*t) : nullptr;
  }
};

TEST_F(ShippedStageTest, StageZeroPlaysTenMinutesOnTheEndlessFieldUnderTheCameraTemplate) {
  auto* stages = world->Assets().Load<Brannoch::StagesDatabase>("stages/stages_database.json");
  ASSERT_GE(stages->StagesCount(), 1);
  const Brannoch::StageData& stage = *stages->GetStage(0);
  // The unchecked cast to EndlessFieldBehavior further down depends on this type.
  EXPECT_EQ(stage.stageType, Brannoch::StageType::Endless);
  ASSERT_TRUE(stage.timeline);
  EXPECT_EQ(stage.timeline->duration, 600.0);
  ASSERT_TRUE(stage.stageFieldData);
  EXPECT_GE(stage.stageFieldData->GetBackgroundPrefabs().size(), 1u);
  EXPECT_FALSE(stage.stageFieldData->propChances.empty());

  Make("Easing")->AddComponent<Brannoch::Easing::EasingManager>();
  Engine::GameObject* hero = Make("Hero");
  auto* walker = hero->AddComponent<Walker>();
  Engine::GameObject* cameraObject = Spawn("templates/core/camera.json");
  ASSERT_NE(cameraObject, nullptr);
  auto* camera = cameraObject->GetComponent<CameraManager>();
  ASSERT_NE(camera, nullptr);
  camera->target = hero;
  ASSERT_NE(camera->spotlightRenderer.Get(), nullptr) << "the template's overlays are wired";
  ASSERT_NE(camera->spotlightShadowRenderer.Get(), nullptr);
  Engine::GameObject* fieldObject = Spawn("templates/field/stage_field.json");
  ASSERT_NE(fieldObject, nullptr);
  auto* field = fieldObject->GetComponent<StageFieldManager>();
  ASSERT_NE(field, nullptr);
  field->Init(stage, nullptr);
  camera->Init(stage);
  EXPECT_EQ(camera->spotlightShadowRenderer->color, stage.spotlightShadowColor);

  walker->velocity = {3.0f, -2.0f};
  // The walker moves 3 / 60 = 0.05 units across and about 0.033 down in a frame, so the slack of
  // 0.1 in the checks below covers a field that is one frame behind the camera.
  StepSeconds(20.0f);
  const auto& grid = static_cast<const EndlessFieldBehavior&>(*field->Field()).Chunks();
  ASSERT_FALSE(grid.empty());
  EXPECT_LE(grid.front().front()->LeftBound(), CameraManager::LeftBound() + 0.1f);
  EXPECT_GE(grid.back().back()->RightBound(), CameraManager::RightBound() - 0.1f);
  EXPECT_GE(grid.front().front()->TopBound(), CameraManager::TopBound() - 0.1f);
  EXPECT_LE(grid.back().back()->BottomBound(), CameraManager::BottomBound() + 0.1f);
  size_t props = 0;
  for (const auto& row : grid) {
    for (const auto& chunk : row) props += chunk->Props().size();
  }
  EXPECT_GT(props, 10u) << "the stage's ground is dressed";
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
}
