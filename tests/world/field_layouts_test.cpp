// The bordered layouts: the vertical and horizontal corridors (chunks laid
// edge to edge along the axis under a walking hero, border pieces only where
// a template exists, what counts as inside, where enemies enter, a corridor
// that loses every chunk), the rect arena (inside with its edges, points on
// its border), where each puts a boss arena, and a hero caught outside an
// arena walking back to it.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/bosses/BossTrack.h"
#include "game/bosses/BossfightData.h"
#include "game/bosses/CircleFenceBehavior.h"
#include "game/bosses/RectFenceBehavior.h"
#include "game/core/CameraManager.h"
#include "game/core/StageData.h"
#include "game/field/CorridorFieldBehavior.h"
#include "game/field/RectFieldBehavior.h"
#include "game/field/StageChunkBehavior.h"
#include "game/field/StageFieldData.h"
#include "game/field/StageFieldManager.h"
#include "game/services/easing/EasingManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::CameraManager;
using Brannoch::CircleFenceBehavior;
using Brannoch::CorridorFieldBehavior;
using Brannoch::RectFenceBehavior;
using Brannoch::RectFieldBehavior;
using Brannoch::StageChunkBehavior;
using Brannoch::StageFieldManager;
using Brannoch::StageType;
using Engine::Vec2;

// Drives StageFieldManager through the corridor and rect layouts with a hero, a camera and
// templates built in code. A test fills fieldData with border templates if it wants them, calls
// Start to lay the field, moves the hero with PutHero and reads the result through Corridor() or
// Arena(). The camera targets the hero and the chunks are laid to cover its view, so moving the
// hero drives the field. Fences from MakeFence are handed straight to the layout, while the last
// test goes through the manager, boss database and timeline. Whatever Init reads must be in place
// before Start.
class FieldLayoutsTest : public Testing::WorldTest {
 protected:
  // The hero exists before the camera that targets him. The stage gets the address of the
  // fixture's own fieldData, so templates a test adds after this constructor are still seen by
  // Init.
  FieldLayoutsTest() {
    Make("Easing")->AddComponent<Brannoch::Easing::EasingManager>();
    hero = Make("Hero");
    Engine::GameObject* cameraObject = Make("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = 5.0f;
    cameraObject->AddComponent<CameraManager>()->target = hero;
    manager = Make("Field")->AddComponent<StageFieldManager>();
    stage.stageFieldData = Engine::AssetRef<Brannoch::StageFieldData>("field/test.json", &fieldData);
    Step();  // the camera takes its offset to the hero
  }

  // Templates are inactive objects of the scene: the layouts clone them.
  Engine::GameObject* Template(const std::string& name, Vec2 size, bool chunk) {
    Engine::GameObject* go = Make(name);
    auto* ground = go->AddComponent<Engine::SpriteRenderer>();
    ground->drawMode = Engine::SpriteDrawMode::Tiled;
    ground->size = size;
    if (chunk) go->AddComponent<StageChunkBehavior>()->sprite = ground;
    go->SetActive(false);
    return go;
  }
  // A single ground template gives chunks of one size, so the tests can work positions out by
  // hand.
  void Start(StageType type, Vec2 chunkSize) {
    fieldData.backgroundPrefabs = {Template("Chunk", chunkSize, true)};
    stage.stageType = type;
    manager->Init(stage, nullptr);
  }
  // A cast to a reference throws std::bad_cast on a mismatch, so a stage type that produced
  // another layout fails the test here.
  CorridorFieldBehavior& Corridor() const { return dynamic_cast<CorridorFieldBehavior&>(*manager->Field()); }
  RectFieldBehavior& Arena() const { return dynamic_cast<RectFieldBehavior&>(*manager->Field()); }
  // Teleports the hero and runs one frame. The field works from the view the previous frame left,
  // so tests that compare chunks with the view run a few more steps.
  void PutHero(Vec2 at) {
    hero->GetTransform().SetPosition({at.x, at.y, 0.0f});
    Step();  // the camera follows in its late update
  }
  // Builds a fence without the manager. Init runs before the caller has set a size, so the tests
  // follow a new size with ResetRadiusOverride or ResetSizeOverride.
  template <class Fence>
  Fence* MakeFence() {
    Engine::GameObject* go = Make("Fence");
    go->SetActive(false);
    auto* fence = go->AddComponent<Fence>();
    fence->Init();
    return fence;
  }
  Engine::GameObject* hero = nullptr;
  StageFieldManager* manager = nullptr;
  Brannoch::StageFieldData fieldData;
  Brannoch::StageData stage;
};

// ---------------------------------------------------------------- corridors

TEST_F(FieldLayoutsTest, AVerticalCorridorFollowsTheHeroUpAndDownOneChunkWide) {
  Start(StageType::VerticalEndless, {12.0f, 9.0f});
  const auto& chunks = Corridor().Chunks();
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_TRUE(chunks.front()->Props().empty()) << "the hero starts on clear ground";
  for (float y : {0.0f, 30.0f, 75.0f, -40.0f}) {
    SCOPED_TRACE(y);
    // Walk there a chunk at a time, as a hero would, so the corridor keeps up.
    const float from = hero->GetTransform().Position().y;
    // The longest leg, from 75 to -40, is 115 units in 40 frames: 2.875 a frame, well under the
    // chunk height of 9, so the view keeps overlapping chunks already laid.
    for (int i = 1; i <= 40; ++i) PutHero({0.0f, from + (y - from) * static_cast<float>(i) / 40.0f});
    Step(3);
    ASSERT_FALSE(chunks.empty());
    for (size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_NEAR(chunks[i]->Position().x, 0.0f, 1e-4f) << "the corridor stays on its centre line";
      if (i > 0) {
        EXPECT_NEAR(chunks[i - 1]->Position().y - chunks[i]->Position().y, 9.0f, 1e-3f) << "top to bottom";
      }
    }
    EXPECT_GE(chunks.front()->TopBound(), CameraManager::TopBound());
    EXPECT_LE(chunks.back()->BottomBound(), CameraManager::BottomBound());
    // Ten units of view can touch three 9-unit chunks at most. With the hero at 0 the middle chunk
    // covers -4.5 to 4.5 and the view -5 to 5, so three are needed.
    EXPECT_LE(chunks.size(), 3u) << "only the chunks around the view exist";
  }
}

TEST_F(FieldLayoutsTest, AHorizontalCorridorLaysItsChunksEdgeToEdgeAlongX) {
  Start(StageType::HorizontalEndless, {16.0f, 9.0f});
  for (int i = 1; i <= 60; ++i) PutHero({static_cast<float>(i), 0.0f});
  const auto& chunks = Corridor().Chunks();
  // The view is about 17.8 units wide, more than one 16-unit chunk, and the loop below needs a
  // pair to compare.
  ASSERT_GE(chunks.size(), 2u);
  for (size_t i = 1; i < chunks.size(); ++i) {
    EXPECT_NEAR(chunks[i - 1]->Position().x - chunks[i]->Position().x, 16.0f, 1e-3f) << "right to left";
    EXPECT_NEAR(chunks[i]->Position().y, 0.0f, 1e-4f);
  }
}

TEST_F(FieldLayoutsTest, BorderPiecesComeOnlyFromTheTemplatesThatExist) {
  fieldData.leftPrefab = Template("Left Wall", {1.0f, 9.0f}, false);
  Start(StageType::VerticalEndless, {12.0f, 9.0f});
  const StageChunkBehavior* first = Corridor().Chunks().front().Get();
  ASSERT_EQ(first->Borders().size(), 1u) << "a left piece and no right one";
  const Vec2 piece = first->Borders().front()->GetTransform().Position().XY();
  // The piece stands a full chunk width from the chunk's centre, 0 - 12 = -12, and not at the
  // chunk's edge at -6; its own width of 1 plays no part.
  EXPECT_NEAR(piece.x, -12.0f, 1e-4f);
  EXPECT_NEAR(piece.y, 0.0f, 1e-4f);
}

TEST_F(FieldLayoutsTest, InsideACorridorIsAcrossItsWidthWhateverTheDistanceAlongIt) {
  Start(StageType::VerticalEndless, {12.0f, 9.0f});
  const struct {
    Vec2 at;
    bool inside;
  } cases[] = {{{6.0f, 0.0f}, true},
               {{6.01f, 0.0f}, false},
               {{-6.0f, 500.0f}, true},
               {{-6.01f, -500.0f}, false},
               {{0.0f, 1e6f}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(manager->ValidatePosition(c.at, {}, false), c.inside);
  }
  // Starts at -1 so the checks prove that the call writes it. The first point lies 8.5 - 6 = 2.5
  // beyond the edge; the second call must replace that 2.5 with 0, since this corridor has no top.
  float distance = -1.0f;
  EXPECT_TRUE(manager->IsPointOutsideFieldRight({8.5f, 3.0f}, distance));
  EXPECT_FLOAT_EQ(distance, 2.5f);
  EXPECT_FALSE(manager->IsPointOutsideFieldTop({0.0f, 1e6f}, distance));
  EXPECT_EQ(distance, 0.0f);
}

TEST_F(FieldLayoutsTest, EnemiesEnterACorridorJustBeyondTheViewAheadOrBehind) {
  Start(StageType::VerticalEndless, {12.0f, 9.0f});
  PutHero({2.0f, 40.0f});
  Step(5);
  // Half the view is 5 units high, so enemies enter 5 * 1.05 = 5.25 from its centre: at y = 45.25
  // or 34.75. Their x is limited by the corridor's centre line, not by the hero at x = 2.
  const float beyond = CameraManager::HalfHeight() * 1.05f;
  for (int i = 0; i < 50; ++i) {
    const Vec2 p = manager->GetRandomPositionOnBorder();
    EXPECT_LE(std::fabs(p.x), 6.0f);
    EXPECT_NEAR(std::fabs(p.y - 40.0f), beyond, 1e-3f);
  }
}

TEST_F(FieldLayoutsTest, ACorridorThatLosesEveryChunkStartsAgainWhereTheHeroIs) {
  Start(StageType::VerticalEndless, {12.0f, 9.0f});
  Step(3);
  // A jump far along the corridor leaves every chunk out of view at once.
  PutHero({0.0f, 1000.0f});
  Step(3);
  const auto& chunks = Corridor().Chunks();
  ASSERT_FALSE(chunks.empty());
  bool underHero = false;
  for (const auto& chunk : chunks) {
    EXPECT_NEAR(chunk->Position().x, 0.0f, 1e-4f);
    underHero = underHero || (chunk->BottomBound() <= 1000.0f && chunk->TopBound() >= 1000.0f);
  }
  EXPECT_TRUE(underHero);
  // The restart keeps the centre line at x = 0 and the half width of 6, so 5 is inside and 7
  // outside.
  EXPECT_TRUE(manager->ValidatePosition({5.0f, 1000.0f}, {}, false));
  EXPECT_FALSE(manager->ValidatePosition({7.0f, 1000.0f}, {}, false));
}

// ---------------------------------------------------------------- the arena

TEST_F(FieldLayoutsTest, TheArenaIsOneChunkWhoseEdgesCountAsInside) {
  fieldData.topPrefab = Template("Top Wall", {20.0f, 1.0f}, false);
  fieldData.bottomLeftPrefab = Template("Corner", {1.0f, 1.0f}, false);
  Start(StageType::Rect, {20.0f, 10.0f});
  ASSERT_NE(Arena().Chunk(), nullptr);
  ASSERT_EQ(Arena().Borders().size(), 2u);
  // Pieces are offset by the arena's full size, 10 up or 20 to the left, although its edges are at
  // 5 and 10. The top piece comes before the corner in the list.
  EXPECT_EQ(Arena().Borders()[0]->GetTransform().Position().XY().y, 10.0f) << "top at (0, h)";
  EXPECT_EQ(Arena().Borders()[1]->GetTransform().Position().XY().x, -20.0f) << "bottom-left at (-w, -h)";
  const struct {
    Vec2 at;
    bool inside;
  } cases[] = {{{10.0f, 5.0f}, true}, {{-10.0f, -5.0f}, true}, {{10.01f, 0.0f}, false}, {{0.0f, -5.01f}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(manager->ValidatePosition(c.at, {}, false), c.inside);
  }
  for (int i = 0; i < 100; ++i) {
    const Vec2 p = manager->GetRandomPositionOnBorder();
    EXPECT_TRUE(std::fabs(std::fabs(p.x) - 10.0f) < 1e-4f || std::fabs(std::fabs(p.y) - 5.0f) < 1e-4f)
        << p.x << "," << p.y;
  }
}

// ---------------------------------------------------------------- boss arenas

TEST_F(FieldLayoutsTest, ACorridorWidensANarrowArenaAndCentresItOnTheCorridor) {
  Start(StageType::VerticalEndless, {12.0f, 9.0f});
  PutHero({1.0f, 20.0f});
  auto* circle = MakeFence<CircleFenceBehavior>();
  // A ring of radius 4 is 8 units across and would leave gaps in a corridor of 12, so it grows to
  // 6 * 1.1 = 6.6. Its centre takes x from the corridor, 0 instead of 1 + 3, and y from the hero
  // plus the offset, 20 + 5 = 25.
  circle->radius = 4.0f;
  circle->ResetRadiusOverride();
  const Vec2 at = Corridor().GetBossSpawnPosition(circle, {3.0f, 5.0f});
  EXPECT_FLOAT_EQ(circle->Radius(), 6.6f);
  EXPECT_FLOAT_EQ(at.x, 0.0f);
  EXPECT_FLOAT_EQ(at.y, 25.0f);

  auto* rect = MakeFence<RectFenceBehavior>();
  rect->width = 8.0f;
  rect->height = 30.0f;
  rect->ResetSizeOverride();
  const Vec2 rectAt = Corridor().GetBossSpawnPosition(rect, {3.0f, 5.0f});
  EXPECT_FLOAT_EQ(rect->Width(), 12.0f * 1.1f);
  EXPECT_FLOAT_EQ(rect->Height(), 30.0f);
  EXPECT_FLOAT_EQ(rectAt.x, 0.0f);
}

TEST_F(FieldLayoutsTest, TheArenaKeepsABossFenceInsideIt) {
  Start(StageType::Rect, {30.0f, 30.0f});
  auto* rect = MakeFence<RectFenceBehavior>();
  // The arena reaches 15 to each side, so a fence of width w may be centred within 15 - w / 2 of
  // the middle. For 20 that is 5, which cuts the wished 12 to 5; for 10 it is 10, and -3 + 1 = -2
  // stands.
  const struct {
    float fenceWidth;
    float heroX;
    float offsetX;
    float expectedX;
  } cases[] = {
      {20.0f, 12.0f, 0.0f, 5.0f},   // pushed back in on the right
      {40.0f, 2.0f, 0.0f, 0.0f},    // wider than the arena: centred
      {10.0f, -3.0f, 1.0f, -2.0f},  // fits as asked
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fenceWidth);
    rect->width = c.fenceWidth;
    rect->height = 4.0f;
    // One fence serves all the cases, so the size used for the previous case has to be dropped
    // first.
    rect->ResetSizeOverride();
    PutHero({c.heroX, 0.0f});
    EXPECT_FLOAT_EQ(Arena().GetBossSpawnPosition(rect, {c.offsetX, 0.0f}).x, c.expectedX);
  }
}

TEST_F(FieldLayoutsTest, AnArenaThatWouldShutTheHeroOutIsClosedAroundTheHero) {
  Start(StageType::Rect, {30.0f, 30.0f});
  auto* circle = MakeFence<CircleFenceBehavior>();
  circle->radius = 4.0f;
  circle->ResetRadiusOverride();
  PutHero({14.0f, 0.0f});
  // Asked for 20 units to the hero's left: a ring at x = -6, far from the hero.
  const Vec2 at = Arena().GetBossSpawnPosition(circle, {-20.0f, 0.0f});
  // At -6 the ring would fit the arena but end at x = -2, with the hero outside at 14. The hero's
  // own position is used instead and limited to 15 - 4 = 11, still only 3 units from him.
  EXPECT_FLOAT_EQ(at.x, 11.0f) << "around the hero, pushed back inside the arena";
  EXPECT_TRUE(circle->WouldContain(at, {14.0f, 0.0f}));
}

// A ring the hero stands outside of (its centre fitted elsewhere): steps
// towards it are taken, steps away are not, and inside the usual rule holds.
TEST_F(FieldLayoutsTest, AHeroOutsideTheArenaMayOnlyWalkBackTowardsIt) {
  // AcceptsStep consults the fence the manager has up, so this one must come from the manager.
  // Init prepares it from the timeline's clips and the database, and both are therefore filled
  // before Start.
  Engine::GameObject* fenceTemplate = Make("Circle Fence");
  auto* circle = fenceTemplate->AddComponent<CircleFenceBehavior>();
  circle->radius = 3.0f;
  fenceTemplate->SetActive(false);
  Brannoch::Bossfight::BossfightDatabase bossfights;
  bossfights.bossfights.push_back({.bossType = Brannoch::Bossfight::BossType::MegaSlime,
                                   .displayName = "Mega Slime",
                                   .fencePrefab = fenceTemplate});
  manager->bossfightDatabase = Engine::AssetRef<Brannoch::Bossfight::BossfightDatabase>("bossfights", &bossfights);
  Engine::TimelineAsset timeline;
  auto track = std::make_unique<Brannoch::Bossfight::BossTrack>();
  auto clip = std::make_unique<Brannoch::Bossfight::Boss>();
  clip->bossType = Brannoch::Bossfight::BossType::MegaSlime;
  track->clips.push_back(std::move(clip));
  timeline.tracks.push_back(std::move(track));
  stage.timeline = Engine::AssetRef<Engine::TimelineAsset>("timeline", &timeline);
  Start(StageType::Endless, {4.0f, 4.0f});
  const Vec2 center = manager->SpawnFence(Brannoch::Bossfight::BossType::MegaSlime, {0.0f, 0.0f});

  const Vec2 outside{center.x + 6.0f, center.y};
  // Outside, a step must shorten the distance to the centre: the tangent step goes from 6 to about
  // 6.0008 and is refused. Inside, the end of the step decides: 3.1 is beyond the radius of 3, 1.0
  // is not.
  const struct {
    const char* what;
    Vec2 from;
    Vec2 to;
    bool taken;
  } steps[] = {
      {"outside, towards the centre", outside, {outside.x - 0.1f, outside.y}, true},
      {"outside, away from it", outside, {outside.x + 0.1f, outside.y}, false},
      {"outside, along the ring's tangent", outside, {outside.x, outside.y + 0.1f}, false},
      {"inside, to the edge and out", {center.x + 2.9f, center.y}, {center.x + 3.1f, center.y}, false},
      {"inside, within", center, {center.x + 1.0f, center.y}, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(manager->AcceptsStep(s.from, s.to, {}), s.taken);
  }
}

}  // namespace
