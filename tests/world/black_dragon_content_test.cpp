// The shipped black dragon passes the content check, and each authored value
// that would break its fight is refused by name: intervals of 0 that fire or
// hurt on every frame, shots that never leave the mouth, a phase-2 share
// outside 0..1, negative counts, patch templates without a patch. And the
// shipped template with the shipped clips: the breath lasts as long as its
// clip and the burning clip's events start and stop the lava.
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/AssetStore.h"
#include "engine/render/SpriteLibrary.h"
#include "game/bosses/dragon/BlackDragonBehavior.h"
#include "game/bosses/dragon/DragonLarvaVfxBehavior.h"
#include "game/bosses/dragon/DragonTypes.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::Enemy::BlackDragonBehavior;
using Brannoch::Enemy::DragonLarvaVfxBehavior;

// Runs the content check directly on dragon objects, so a test needs neither a stage nor a spawned
// boss.
class BlackDragonContentTest : public Testing::EnemyWorldTest {
 protected:
  // Gathers the problems in a fresh list on each call, so the result speaks for this one object
  // and nothing left over from an earlier case.
  std::vector<Engine::ContentProblem> Check(const Engine::GameObject& boss) {
    std::vector<Engine::ContentProblem> problems;
    Engine::ReadContext ctx("boss_black_dragon.json", &world->Assets(), &problems);
    Brannoch::CheckBlackDragonTemplate(boss, ctx, "/object");
    return problems;
  }
};

TEST_F(BlackDragonContentTest, TheShippedDragonPassesAndEachBrokenValueIsNamed) {
  Engine::GameObject* boss = world->Assets().LoadTemplate("templates/bosses/boss_black_dragon.json");
  ASSERT_NE(boss, nullptr);
  BlackDragonBehavior* dragon = boss->GetComponent<BlackDragonBehavior>();
  ASSERT_NE(dragon, nullptr);
  EXPECT_TRUE(Check(*boss).empty());

  // The damage interval belongs to the lava's own template, reached through the dragon's
  // reference. The copies made below still refer to that same template, so a change made here
  // shows up in the check of a copy.
  DragonLarvaVfxBehavior* lava = dragon->larvaPrefab->GetComponent<DragonLarvaVfxBehavior>();
  ASSERT_NE(lava, nullptr);
  // Most entries change the copy they are given; the last ignores it and changes the shared lava
  // template. NaN is included because it compares false with everything, so a plain "not above
  // zero" test would let it through. The lavaCount of 1000 shows that counts are bounded above as
  // well as below, and the larvaPrefab entry names an object that exists but has no patch on it.
  const struct {
    const char* name;
    std::function<void(BlackDragonBehavior&)> breakIt;
  } cases[] = {
      {"fireBreathInterval", [](BlackDragonBehavior& d) { d.fireBreathInterval = 0.0f; }},
      {"sweepFireInterval", [](BlackDragonBehavior& d) { d.sweepFireInterval = -1.0f; }},
      {"fireProjectileSpeed", [](BlackDragonBehavior& d) { d.fireProjectileSpeed = 0.0f; }},
      {"fireProjectileLifeTime", [](BlackDragonBehavior& d) { d.fireProjectileLifeTime = 0.0f; }},
      {"lavaSpawnInterval", [](BlackDragonBehavior& d) { d.lavaSpawnInterval = 0.0f; }},
      {"chargeFireInterval", [](BlackDragonBehavior& d) { d.chargeFireInterval = std::nanf(""); }},
      {"phase2HpPercent", [](BlackDragonBehavior& d) { d.phase2HpPercent = 1.5f; }},
      {"fireProjectilesPerShot", [](BlackDragonBehavior& d) { d.fireProjectilesPerShot = -1; }},
      {"lavaCount", [](BlackDragonBehavior& d) { d.lavaCount = 1000; }},
      {"larvaPrefab", [](BlackDragonBehavior& d) { d.larvaPrefab = d.fireProjectilePrefab; }},
      {"damageInterval", [lava](BlackDragonBehavior&) { lava->damageInterval = 0.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case breaks its own copy, so the loaded template stays as it was for the next one.
    Engine::GameObject* copy = world->InstantiateInactive(*boss, nullptr);
    c.breakIt(*copy->GetComponent<BlackDragonBehavior>());
    const std::vector<Engine::ContentProblem> problems = Check(*copy);
    // Exactly one problem means the broken value is reported once and sets off no second
    // complaint. It also guards the index below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find(c.name), std::string::npos) << problems[0].message;
    // Destroying the copy does not undo a change to the shared lava template, so its interval is
    // set back by hand.
    lava->damageInterval = 0.5f;
    world->DestroyImmediate(copy);
  }
}

// The clips of the dragon's art manifest, with their events, on blank frames.
void AddShippedDragonClips() {
  std::ifstream in(std::string(BRANNOCH_CONTENT_DIR) + "/../assets/sprites/dragon_art.json");
  // With exceptions turned off, an absent or malformed file gives a discarded value, which is not
  // an object and stops the helper at the next line.
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(manifest.is_object());
  for (const nlohmann::json& sheet : manifest["sheets"]) {
    Engine::AtlasClipEntry clip;
    clip.name = sheet["name"].get<std::string>();
    clip.fps = sheet.value("fps", 8.0f);
    clip.loop = sheet.value("loop", true);
    const int frames = sheet.value("frames", 1);
    for (int i = 0; i < frames; ++i) {
      Engine::Sprite frame;
      // A single frame takes the clip's bare name; several are numbered from 0, so three frames of
      // "x" become x_0, x_1 and x_2. The clip notes the name before the frame is moved into the
      // library.
      frame.name = frames == 1 ? clip.name : clip.name + "_" + std::to_string(i);
      clip.frames.push_back(frame.name);
      Engine::SpriteLibrary::Instance().Add(std::move(frame));
    }
    for (const nlohmann::json& e : sheet.value("events", nlohmann::json::array())) {
      clip.events.push_back({e.value("time", 0.0f), e.value("function", std::string())});
    }
    // A lone frame without an fps is a still picture and gets no clip. The clip is moved away
    // here, so its frames and events must be complete by now.
    if (frames > 1 || sheet.contains("fps")) Engine::SpriteLibrary::Instance().AddClip(std::move(clip));
  }
}

class ShippedDragonTest : public Testing::EnemyWorldTest {};

TEST_F(ShippedDragonTest, ItsClipsBoundTheBreathAndTheLava) {
  AddShippedDragonClips();
  MakePlayer();
  MakeSpawner();
  StartStage(1.0f, 1.0f);
  const Engine::GameObject* original = world->Assets().LoadTemplate("templates/bosses/boss_black_dragon.json");
  ASSERT_NE(original, nullptr);
  Engine::GameObject* object = world->InstantiateInactive(*original);
  object->GetTransform().SetPosition({30.0f, 0.0f, 0.0f});  // out of the flames' reach
  object->SetActive(true);
  auto* dragon = object->GetComponent<BlackDragonBehavior>();
  // With no walking speed the dragon keeps its distance between attacks.
  dragon->speed = 0.0f;
  spawner->AddBoss(*dragon);
  dragon->Play();

  using Move = BlackDragonBehavior::Move;
  // Steps whole frames and returns the time spent, so a result can be off by about a frame.
  // Running out of time returns roughly `most` rather than failing, which is why the callers also
  // check the move or the duration.
  auto secondsUntil = [&](Move move, float most) {
    float waited = 0.0f;
    while (dragon->CurrentMove() != move && waited < most) {
      Frames(1);
      waited += DT;
    }
    return waited;
  };
  secondsUntil(Move::FireBreath, 2.0f);
  ASSERT_EQ(dragon->CurrentMove(), Move::FireBreath);
  const float breath = secondsUntil(Move::BreathTail, 5.0f);
  EXPECT_NEAR(breath, 1.6f, 0.1f) << "the breath clip's end event ends the breath";
  secondsUntil(Move::BurningGround, 20.0f);
  ASSERT_EQ(dragon->CurrentMove(), Move::BurningGround);
  Seconds(0.5f);
  EXPECT_TRUE(dragon->IsLavaRoutineRunning()) << "started by the clip's event";
  // The half second already spent inside the move is added back, so the sum covers the burning
  // ground from its first frame.
  const float burning = 0.5f + secondsUntil(Move::FireBreath, 5.0f);
  EXPECT_NEAR(burning, 2.4f, 0.15f) << "ended by the clip's last event, before the wait's bound";
  EXPECT_FALSE(dragon->IsLavaRoutineRunning());
  // Either log line would mean that a wait ended on its time bound instead of on the clip's event.
  EXPECT_EQ(logs.Count("dragon.breath_unfinished") + logs.Count("dragon.burning_unfinished"), 0);
  EXPECT_EQ(logs.Count("animation.event_unhandled"), 0);
}

}  // namespace
